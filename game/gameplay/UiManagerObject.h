#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/missions/MissionProperty.h"

namespace game {

// The gameplay HUD. Every panel of the scene passes through HideGamePlay when it opens and
// ShowGamePlay when it closes; there is no panel stack, so ShowGamePlay rebuilds the play
// controls from the current mode and the running mission.
class UiManagerObject : public engine::Behaviour {
public:
    // The per-mode control panels.
    struct Panels {
        // Its canvas group's alpha is set to 1 whenever it is shown.
        engine::Ref<engine::GameObject> CarControle;
        engine::Ref<engine::GameObject> RateUsPanel;
        engine::Ref<engine::GameObject> HeliCanvas;
        engine::Ref<engine::GameObject> BikeControles;
        engine::Ref<engine::GameObject> BoatControles;
        engine::Ref<engine::GameObject> TrainControles;
        engine::Ref<engine::GameObject> WheelControles;
        engine::Ref<engine::GameObject> AdPanel90Sec;
        engine::Ref<engine::GameObject> DeadPanel;
    };

    static constexpr int kFuelRefillCoins = 1000;

    // Raised whenever a panel appears; the movement joystick re-centres on it.
    static inline engine::UIEvent<> OnPanelAppear;

    Panels panels;
    engine::Ref<engine::GameObject> ObjectivePannel;
    engine::Ref<engine::GameObject> Pause;
    engine::Ref<engine::GameObject> Fail;
    engine::Ref<engine::GameObject> Complete;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> OutOfFuel;
    engine::Ref<engine::GameObject> error;
    engine::Ref<engine::GameObject> wasted;
    engine::Ref<engine::Text> ObjectiveText;
    engine::Ref<engine::Text> NosCountText;
    static inline engine::Ref<UiManagerObject> instance;
    int TotalLevels = 0;
    engine::Ref<engine::Image> fuelBar;
    // Full-screen cover shown during switches and teleports.
    engine::Ref<engine::GameObject> blankimage;
    engine::Ref<engine::Image> NosFiller;
    engine::Ref<engine::GameObject> NosButton;
    engine::Ref<engine::Button> Driftbutton;
    engine::Ref<engine::GameObject> ParaShutButton;
    engine::Ref<engine::GameObject> roaketButton;
    engine::Ref<engine::GameObject> heliRoket;
    engine::Ref<engine::GameObject> DamagePanel;
    engine::Ref<engine::Image> DamageFillImage;
    engine::Ref<engine::GameObject> DamageBarObject;
    engine::Ref<engine::GameObject> FuelBarObject;
    engine::Ref<engine::GameObject> MissionPassed;
    engine::Ref<engine::GameObject> MissionWastedPanel;
    engine::Ref<engine::GameObject> CallManager;
    engine::Ref<engine::GameObject> CounDown;
    engine::Ref<engine::GameObject> Map;
    engine::Ref<engine::GameObject> RaceButton;
    engine::Ref<engine::GameObject> Left;
    engine::Ref<engine::GameObject> ObjectivePannelForOpenWorld;
    engine::Ref<engine::Image> ObjectiveImage;
    // Sprite names.
    std::string MegaRampLvlIcon;
    std::string CheckpointLvlIcon;
    std::string GangsterKillerLvlIcon;
    engine::Ref<engine::Text> ObjectiveTextForOpenWorld;
    std::string GangsterKillText;
    std::string CheckpointLvlTaxt;
    std::string MegaRampLvlTaxt;
    engine::Ref<engine::Text> MissionRewardText;
    engine::Ref<engine::Text> CheckPointMissionBarText;
    engine::Ref<engine::Text> ShootingMissionBarText;
    engine::Ref<engine::GameObject> CheckPointEffect;
    engine::Ref<engine::GameObject> Checkpointmissionbar;
    engine::Ref<engine::GameObject> MissionBarForShooting;
    engine::Ref<engine::GameObject> AnimalSwitchBtn;
    engine::Ref<engine::GameObject> CharacterSwitchBtn;
    // Once-guard of the fall-from-ramp failure; cleared when the mission overlay closes.
    bool IsActivate = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Takes every play control off the screen; ends with the world running (time scale 1)
    // and silent.
    void HideGamePlay();
    // Puts back exactly the controls of the current mode and mission.
    void ShowGamePlay();
    void OnAnyPannelAppear();
    void FadeImageOff();

    // The fuel gauge, fed by the car controllers; an empty tank opens the out-of-fuel panel.
    void FillFuelbar(float fillAmount);
    // The out-of-fuel panel's refills: for 1000 coins, or after a rewarded video.
    void FillFuelTank();
    void FullTankWithVideo();

    // Pausing leaves the world running (silent, the current vehicle stopped): the pause
    // panel's interstitial needs the frame loop.
    void ShowPause();
    void Resume();
    // Scene changes behind the loading screen: the scene loads at once and the screen's
    // interstitial is asked for 5000 ms later for a restart and 4000 ms for home.
    static constexpr int kRestartAdDelayMs = 5000;
    static constexpr int kHomeAdDelayMs = 4000;
    void Restart();
    void Home();
    // The next level, or the scene before this one in the build order after the last one.
    void Next();

    void ShowComplete();
    void LevelCompleteNow();
    void ShowFail();
    void ShowLevelFailNow();
    void ShowObjective(std::string_view statment);
    void HideObjectivePannel();

    // Only in a car: the wreck goes and the current car is repaired.
    void OffDamagePanel();

    void AcceptCall();
    void RejectCall();

    // Mission results. A passed mission ends 4 s after its overlay, as does a wasted one;
    // the world (traffic, parked cars, portals, controls) comes back 1000 ms after the end.
    static constexpr double kHideMissionDelaySeconds = 4;
    static constexpr int kRestoreWorldDelayMs = 1000;
    void MissionPassedCall();
    void MissionWasted();
    void HideMission();
    // The player died during a mission: the wasted overlay, then the dead panel 4 s later.
    static constexpr double kStopAllDelaySeconds = 4;
    void MainPlayerKill();
    void StoptAll();

    // The weapon inventory covers the shooting bar and the timer while it is open.
    void MissionBarOpen();
    void MissionBarClose();
    void PressButton();
    void SetTimeScale(float timescale);
    void showInterAd(std::string_view Placement);

    // The advertisement offer, every 90 s while no mission runs.
    static constexpr double kAdPanelPeriodSeconds = 90;
    void adpanel();

    void ShowInter(std::string_view Placement);
    void LoadInter();

private:
    bool TakeResult();
    engine::Routine RestoreWorld();
    void ChangeScene(const std::string& scene, int adDelayMs, std::string Placement);

    // The mission whose result is on screen, until it ends.
    engine::Ref<MissionProperty> reportedMission_;
};

}  // namespace game
