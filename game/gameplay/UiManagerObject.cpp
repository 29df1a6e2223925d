/*
 * Keeps the play controls, the sound volume and the time scale in step with the panels that cover
 * them. Awake registers the HUD and hooks the cars' fuel callback; a reading of zero opens the
 * out-of-fuel panel through HideGamePlay, and a successful refill goes back through ShowGamePlay.
 * Those two methods draw on state held elsewhere: the mode in GameManager, the mission in
 * MissionManger, the timer in TimeController and the on-foot controls in LevelManager.
 */
#include "game/gameplay/UiManagerObject.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/missions/MissionManger.h"
#include "game/missions/TimeController.h"
#include "game/progress/Coins.h"
#include "game/progress/PrefsManager.h"
#include "packages/car/CarController.h"

namespace game {

namespace {

// Accepts null, which lets the lookup helpers below return null for a missing manager without a
// check at every call.
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::GameObject* OnFootControls() {
    LevelManager* level = LevelManager::Instance;
    if (!level || !level->TpsControls) return nullptr;
    return level->TpsControls->gameObject();
}

engine::GameObject* NavigationCanvas() {
    LevelManager* level = LevelManager::Instance;
    return level ? level->canvashud.get() : nullptr;
}

engine::GameObject* MissionTimer() {
    TimeController* timer = TimeController::Instance;
    return timer ? timer->TimerObject.get() : nullptr;
}

}  // namespace

void UiManagerObject::Awake() {
    // The time scale is global, so a value left by an earlier scene would otherwise carry over
    // into this one.
    engine::Time::SetTimeScale(1);
    instance = this;
    Invoke(&UiManagerObject::FadeImageOff, 3);
    // Every car's tank reaches the one gauge through here; the handle keeps a controller
    // that outlives this HUD from calling into a destroyed one.
    engine::Ref<UiManagerObject> self = this;
    packages::CarController::FuelBarFill = [self](float fillAmount) {
        if (UiManagerObject* hud = self.get()) hud->FillFuelbar(fillAmount);
    };
}

void UiManagerObject::OnDestroy() {
    // Only the registered HUD clears these. If a newer one has already run its Awake, the shared
    // handle and the callback belong to it and must survive the old one's destruction.
    if (instance.get() == this) {
        instance = nullptr;
        packages::CarController::FuelBarFill = nullptr;
    }
}

void UiManagerObject::FillFuelbar(float fillAmount) {
    if (fuelBar) fuelBar->SetFillAmount(fillAmount);
    // A reading of 0.25 just moves the gauge; 0 or less goes on to open the panel. There is no
    // once-guard, so a further empty reading repeats these steps.
    if (fillAmount > 0) return;
    if (LevelManager* level = LevelManager::Instance) level->isPanelOn = true;
    SetShown(OutOfFuel, true);
    HideGamePlay();
}

namespace {

packages::CarController* CurrentCarController() {
    GameManager* manager = GameManager::Instance;
    engine::GameObject* car = manager ? manager->CurrentCar.get() : nullptr;
    // Null when nothing is selected or the selected vehicle has no CarController; the refills then
    // skip the tank but still update the panels.
    return car ? car->GetComponent<packages::CarController>() : nullptr;
}

bool MissionRunning() {
    MissionManger* missions = MissionManger::Instance;
    return missions && missions->IsMissionTime;
}

}  // namespace

void UiManagerObject::FillFuelTank() {
    if (Coins::TrySpend(kFuelRefillCoins)) {
        if (packages::CarController* car = CurrentCarController()) car->RefillTank();
        ShowGamePlay();
        // During a mission isPanelOn stays set after the refill; outside one it is cleared.
        if (!MissionRunning())
            if (LevelManager* level = LevelManager::Instance) level->isPanelOn = false;
    } else {
        // When the coins are refused, the error panel takes the place of the out-of-fuel panel and
        // the play controls stay hidden.
        SetShown(error, true);
    }
    SetShown(OutOfFuel, false);
}

void UiManagerObject::FullTankWithVideo() {
    if (packages::CarController* car = CurrentCarController()) car->RefillTank();
    if (!MissionRunning())
        if (LevelManager* level = LevelManager::Instance) level->isPanelOn = false;
    SetShown(OutOfFuel, false);
    ShowGamePlay();
}

void UiManagerObject::OnEnable() {
    engine::AudioListener::SetVolume(1);
    engine::Time::SetTimeScale(1);
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        ads->hideBigBanner();
        ads->showBanner1();
        ads->showBanner2();
        // While the startup request is still pending, no further interstitial load is asked for.
        if (PrefsManager::GetInterInt() != InterstitialPattern::kStartupRequestPending)
            ads->loadInterstitialAD();
    }
}

void UiManagerObject::HideGamePlay() {
    // Listeners are told first, while the controls are still on screen.
    OnAnyPannelAppear();
    SetShown(AnimalSwitchBtn, false);
    SetShown(CharacterSwitchBtn, false);
    SetShown(NavigationCanvas(), false);
    SetShown(panels.CarControle, false);
    SetShown(OnFootControls(), false);
    SetShown(panels.BoatControles, false);
    SetShown(panels.BikeControles, false);
    SetShown(MissionTimer(), false);
    SetShown(Checkpointmissionbar, false);
    SetShown(MissionBarForShooting, false);
    SetShown(Map, false);
    engine::AudioListener::SetVolume(0);
    if (GameManager* manager = GameManager::Instance) manager->IsRewardedPanelOff = true;
    // A panel that paused the world before calling this leaves it running again.
    engine::Time::SetTimeScale(1);
}

void UiManagerObject::ShowGamePlay() {
    engine::Time::SetTimeScale(1);
    // Clears the car, boat and bike panels first, so a mode change made behind a panel cannot
    // leave the old vehicle's controls beside the new ones. The animal and character switch
    // buttons are not restored here; TpsTriger shows them again while the character touches their
    // volumes.
    SetShown(panels.CarControle, false);
    SetShown(panels.BoatControles, false);
    SetShown(panels.BikeControles, false);

    MissionManger* missions = MissionManger::Instance;
    // Null unless a mission is running, so a property left over from an earlier mission brings
    // back no bars.
    MissionProperty* mission =
        missions && missions->IsMissionTime ? missions->currentProperty.get() : nullptr;
    if (mission && mission->IsCheckPoint) {
        SetShown(MissionTimer(), true);
        SetShown(Checkpointmissionbar, true);
    }
    // Not an else: a mission with both flags gets both bars and shares the one timer.
    if (mission && mission->IsShootingLvl) {
        SetShown(MissionTimer(), true);
        SetShown(MissionBarForShooting, true);
    }

    GameManager* manager = GameManager::Instance;
    // Without a GameManager the player is taken to be on foot.
    const PlayerStatus status = manager ? manager->TpsStatus : PlayerStatus::ThirdPerson;
    switch (status) {
        case PlayerStatus::ThirdPerson:
            SetShown(OnFootControls(), true);
            break;
        case PlayerStatus::CarDriving:
            SetShown(panels.CarControle, true);
            if (panels.CarControle)
                if (auto* group = panels.CarControle->GetComponent<engine::CanvasGroup>())
                    group->SetAlpha(1);
            break;
        case PlayerStatus::Boatmode:
            SetShown(panels.BoatControles, true);
            break;
        case PlayerStatus::BikeDriving:
            SetShown(panels.BikeControles, true);
            break;
        default:
            // Helicopter, train and wheel keep their panels as they are.
            break;
    }
    SetShown(NavigationCanvas(), true);
    // Undoes the flag and the silence that HideGamePlay set.
    if (manager) manager->IsRewardedPanelOff = false;
    engine::AudioListener::SetVolume(1);
    SetShown(Map, true);
}

void UiManagerObject::OnAnyPannelAppear() {
    if (OnPanelAppear.listenerCount() > 0) OnPanelAppear.Invoke();
}

void UiManagerObject::FadeImageOff() {
    // This is the same cover that LevelManager::CommonStart raises for teleports and weather
    // changes; Awake schedules its removal 3 s after the scene starts.
    SetShown(blankimage, false);
}

void UiManagerObject::ShowInter(std::string_view Placement) {
    InterstitialPattern::Show(*this, Placement);
}

void UiManagerObject::LoadInter() {
    InterstitialPattern::Load();
}

}  // namespace game
