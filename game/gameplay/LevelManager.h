#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "game/missions/MissionManger.h"

namespace game {

class TpsTriger;

// The gameplay scene's bootstrap: turns the menus' saved choices into the active character
// and, in open world, places it and the player's own vehicle at the spawn points. During play
// it holds the references other components reach through Instance, and the small
// player-level actions of the HUD buttons.
class LevelManager : public engine::Behaviour {
public:
    // The garage vehicles, indexed like the saved vehicle choice.
    std::vector<engine::Ref<engine::GameObject>> Players;
    // The walking characters, by character id.
    std::vector<engine::Ref<engine::GameObject>> Characters;
    // A mannequin of every character in the world, indexed like Characters.
    std::vector<engine::Ref<engine::GameObject>> All_Clonecharacters;
    engine::Ref<MissionManger> currentMissionManger;
    // The camera rig that renders the player's view now.
    engine::Ref<engine::Transform> DefultCamera;
    // The player's own vehicle.
    engine::Ref<engine::GameObject> SelectedPlayer;
    // The active walking character; the scene's default one until the bootstrap swaps it.
    engine::Ref<engine::GameObject> TpsPlayer;
    // Content of the open world only.
    engine::Ref<engine::GameObject> FreeMode;
    engine::Ref<engine::Transform> TpsCamera;
    static inline engine::Ref<LevelManager> Instance;
    // The HUD navigation canvas, hidden and shown with the play controls.
    engine::Ref<engine::GameObject> canvashud;
    // Root of the car chase camera rig, which follows the car.
    engine::Ref<engine::Transform> vehicleCamera;
    // The active character's on-foot touch controls.
    engine::Ref<engine::Canvas> TpsControls;
    engine::Ref<engine::GameObject> Snow;
    engine::Ref<engine::GameObject> Rainparticals;
    engine::MaterialPtr daySkybox;
    engine::MaterialPtr RainSkybox;
    engine::MaterialPtr nightSkybox;
    engine::Ref<engine::GameObject> DirectionLight_Day;
    // The mission route line.
    engine::Ref<engine::LineRenderer> line;
    std::vector<engine::MaterialPtr> roadMaterial;
    // Respawn points for the current vehicle.
    std::vector<engine::Ref<engine::Transform>> positions;
    bool IsOnWater = false;
    float targetExposure = 6;
    float minExposure = 1.2f;
    float transitionDuration = 2;
    float lightningInterval = 5;
    engine::AudioClipPtr Thunder;
    engine::AudioClipPtr Nightclip;
    engine::Ref<engine::AudioSource> WeatherSoundPlayer;
    bool StopRain = false;
    // Scrolls each frame by `multiplaxer` texture units per second.
    engine::MaterialPtr CarEffect;
    float multiplaxer = 0;
    bool isPanelOn = false;
    float timer = 60;
    engine::Ref<engine::GameObject> AirPlane;
    engine::Ref<engine::Transform> Aireposr;
    engine::Ref<engine::Transform> home;
    engine::Ref<engine::Transform> Pool;
    engine::Ref<engine::Transform> SkyFall;
    engine::Ref<engine::Transform> SeaSide1;
    engine::Ref<engine::Transform> SeaSide2;
    engine::Ref<engine::Transform> ZipLine01;
    engine::Ref<engine::Transform> ZipLine02;
    engine::Ref<engine::Transform> position1;
    engine::Ref<engine::Transform> position2;
    engine::Ref<engine::Transform> train;
    // Id of the active character; the mannequins' switch triggers write the one on offer.
    std::int32_t CurrentChracterNum = 0;
    engine::Ref<engine::GameObject> AnimalParentObject;
    // The mannequin the player stands at, and the one hidden because its character is played.
    engine::Ref<engine::GameObject> CurrentcloneChracter;
    engine::Ref<engine::GameObject> PrevouscloneCharacter;
    engine::Ref<engine::GameObject> ZipLineBtn;

    static constexpr int kContinuationDelayMs = 200;
    static constexpr double kRestCarCooldownSeconds = 1.5;

    void Awake() override;
    void Update() override;

    void SetTransform(engine::Transform* playerposition, engine::Transform* VehiclePosition);
    // Rewarded switch to the character of the mannequin the player stands at.
    void ChangePlayer();
    void SetPlayer();
    void Setplayer();
    void RestCar();
    void SetPlayerPosition();
    void offimage();
    void MyPlayer();
    void OnMobile();
    void OffMobile();
    void ResetTimer();
    void LoadInter();

    // The phone's world actions: each asks for the combined rewarded show and acts on the
    // reward (LevelManagerWorld.cpp).
    void DayCall();
    void NightCall();
    void RainCall();
    void FerrisWheelCall();
    void WaterBoatCall();
    void ZipLineCall();
    void TrainCall();
    void AireporteCall();
    void HomeCall();
    void poolCall();
    void SkyFallingCall();
    void DAy();
    void Night();
    void Rain();
    void SwitchwheelPosition();
    void SwitchSeSidePosition();
    void ZipLine();
    void Train();
    void Aireporte();
    void Home();
    void pool();
    void SkyFalling();
    // One lightning loop at most runs, from a rain until the next day or night.
    bool isLightningRunning() const;

private:
    void ChooseCharacter();
    void SwapCharacter();
    engine::Routine FinishSwap();
    void ChooseOwnVehicle();
    void ReadyOwnVehicle();
    void TakeControls();
    void HookCompanionToPlayer();
    void HookCompanionExtras();
    bool IsCharacterIndex(int id) const;
    void Offup();

    void PhoneAction(std::string_view placement, void (LevelManager::*reward)());
    void CommonStart(double coverSeconds, bool teleport);
    void TeleportTo(engine::Transform* point, std::string_view event);
    void TwoPoint(bool& atFirst, engine::Transform* first, engine::Transform* second, std::string_view event);
    void DayRoad();
    void NightRoad();
    void StopLightning();
    engine::Routine Lightning();
    engine::Routine LightningFlash();

    float offset = 0;
    bool isup = false;
    // Each two-point attraction remembers its own side.
    bool isAtPosition1 = true;
    bool isAtSeaSide1 = true;
    bool isAtZipLine01 = true;
    engine::RoutineHandle lightning_;
    engine::RoutineHandle flash_;
};

}  // namespace game
