// The HUD's panel handlers: pause, scene changes, level results, the objective panel, the
// damage panel, the mission call and the small scene-bound helpers.
#include <string>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/gameplay/UiManagerObjectHelpers.h"
#include "game/menus/SoundManager.h"
#include "game/missions/MissionManger.h"
#include "game/progress/PrefsManager.h"
#include "game/vehicles/CarDamageUI.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace game {
namespace {

using hud::ClickSound;
using hud::SetShown;
using sdk::analytics::ProgressionStatus;

// Passed to LoadScene by name, so the string has to match the name the scene is registered under.
constexpr const char* kGamePlayScene = "GamePlay";
constexpr const char* kMenuScene = "MenuScene";
// Compared with the saved game mode: in this mode a completed level moves no unlock counter and
// the objective panel stays hidden.
constexpr const char* kFreeMode = "free";

// The pause, result and objective handlers raise this flag; Start, Resume and Next clear it.
// Without a GameManager the call does nothing.
void SetRewardedPanelOff(bool off) {
    if (GameManager* manager = GameManager::Instance) manager->IsRewardedPanelOff = off;
}

// Mode and level are read at the moment of the call, so an event sent after Next has raised the
// level would be filed under the new one.
void ReportProgression(ProgressionStatus status) {
    sdk::analytics::DesignAnalytics::Instance().AddProgressionEvent(
        status, PrefsManager::GetGameMode(), PrefsManager::GetCurrentLevel());
}

// Takes a pointer to member, so the clip is read only once the SoundManager is known to exist.
// HideMission turns the loop back on.
void PlayResultJingle(engine::AudioClipPtr SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudio(sound->*clip);
    hud::SetMusicLoop(false);
}

using Getter = std::int32_t (*)();
using Setter = void (*)(std::int32_t);

// Logs the set's counter, raises it by one when the finished level is at or past it, and
// logs it again.
void UnlockNext(const char* set, Getter unlocked, Setter store) {
    // Both values are read afresh on each call, so the second log line shows what was stored.
    auto line = [&] {
        return std::string(set) + std::to_string(PrefsManager::GetCurrentLevel()) + " " +
               std::to_string(unlocked());
    };
    Logger::ShowLog(line());
    const int counter = unlocked();
    // With the counter at 3, finishing level 3 stores 4, while replaying level 1 leaves 3.
    // Finishing level 5 also stores 4: the counter moves one step per completion, whatever the
    // gap.
    if (PrefsManager::GetCurrentLevel() >= counter) store(counter + 1);
    Logger::ShowLog(line());
}

}  // namespace

void UiManagerObject::Start() {
    ReportProgression(ProgressionStatus::Start);
    SetRewardedPanelOff(false);
}

void UiManagerObject::ShowPause() {
    ClickSound();
    SetRewardedPanelOff(true);
    ShowInter("Pause");
    engine::Time::SetTimeScale(1);
    // The last write holds: the game stays frozen until Resume, Restart, Home or another handler
    // sets the scale back to 1.
    engine::Time::SetTimeScale(0);
    SetShown(Pause, true);
    HideGamePlay();
    GameManager* manager = GameManager::Instance;
    if (engine::GameObject* car = manager ? manager->CurrentCar.get() : nullptr) {
        if (auto* body = car->GetComponent<engine::Rigidbody>()) {
            // A frozen body would otherwise keep its speed, and the car would shoot off on Resume.
            // It starts again from rest.
            body->SetVelocity(engine::Vector3::zero());
            body->SetAngularVelocity(engine::Vector3::zero());
        }
    }
}

void UiManagerObject::Resume() {
    engine::Time::SetTimeScale(1);
    ClickSound();
    SetShown(Pause, false);
    ShowGamePlay();
    SetRewardedPanelOff(false);
}

void UiManagerObject::Restart() {
    // Restart can be reached from the frozen pause or fail screen, so the scale goes back to 1
    // before the scene changes.
    engine::Time::SetTimeScale(1);
    engine::AudioListener::SetVolume(0);
    ClickSound();
    ChangeScene(kGamePlayScene, kRestartAdDelayMs, "Restart");
}

void UiManagerObject::Home() {
    engine::AudioListener::SetVolume(0);
    engine::Time::SetTimeScale(1);
    // The character selection screen stores 1 or 2 here when it leaves for the menu; 0 replaces
    // either value on the way out of gameplay.
    PrefsManager::SetMoveFromChracterSlection(0);
    ClickSound();
    ChangeScene(kMenuScene, kHomeAdDelayMs, "Home");
}

// The load takes this HUD with it, so the interstitial's wait must not belong to the HUD.
void UiManagerObject::ChangeScene(const std::string& scene, int adDelayMs, std::string Placement) {
    SetShown(Loading, true);
    engine::Engine::current().LoadScene(scene);
    InterstitialPattern::ShowLater(adDelayMs, std::move(Placement));
}

void UiManagerObject::Next() {
    SetRewardedPanelOff(false);
    // Saved before the load, because the check below and the reloaded scene both depend on the new
    // level.
    PrefsManager::SetCurrentLevel(PrefsManager::GetCurrentLevel() + 1);
    SetShown(Loading, true);
    engine::Engine& engine = engine::Engine::current();
    const int active = engine.activeScene().buildIndex;
    // The comparison uses the level already raised. With TotalLevels at 10, finishing level 8
    // saves 9 and reloads the active scene; finishing level 9 saves 10 and loads the scene one
    // build index lower, so that scene must sit directly before this one in the build order.
    engine.LoadSceneAsync(PrefsManager::GetCurrentLevel() >= TotalLevels ? active - 1 : active);
}

void UiManagerObject::ShowComplete() {
    LevelCompleteNow();
    PlayResultJingle(&SoundManager::LevelComplete);
}

// Does the whole completion without the jingle; ShowComplete adds that afterwards.
void UiManagerObject::LevelCompleteNow() {
    SetRewardedPanelOff(true);
    SetShown(hud::MissionTimer(), false);
    SetShown(Complete, true);
    HideGamePlay();
    // Free mode leaves here, so it neither unlocks a level nor sends the Complete event.
    if (PrefsManager::GetGameMode() == kFreeMode) return;
    // Level modes 0 and 1 each have their own unlock counter, so progress in one does not open
    // levels in the other.
    switch (PrefsManager::GetLevelMode()) {
        case 0:
            UnlockNext("FirstMode", &PrefsManager::GetLevelLocking, &PrefsManager::SetLevelLocking);
            break;
        case 1:
            UnlockNext("SnowMode", &PrefsManager::GetSnowLevelLocking,
                       &PrefsManager::SetSnowLevelLocking);
            break;
        default:
            // The desert set unlocks on the completion screen itself.
            break;
    }
    ReportProgression(ProgressionStatus::Complete);
}

void UiManagerObject::ShowFail() {
    PlayResultJingle(&SoundManager::levelFail);
    ShowLevelFailNow();
}

void UiManagerObject::ShowLevelFailNow() {
    SetRewardedPanelOff(true);
    SetShown(hud::MissionTimer(), false);
    SetShown(Fail, true);
    // Unlike the completion path, failing freezes the game; Restart and Home both undo this.
    engine::Time::SetTimeScale(0);
    HideGamePlay();
    ReportProgression(ProgressionStatus::Fail);
}

// The text is set in every mode, even where the panel stays hidden. Only level mode 0 outside free
// mode shows the panel and hides the gameplay controls, which HideObjectivePannel brings back.
void UiManagerObject::ShowObjective(std::string_view statment) {
    if (ObjectiveText) ObjectiveText->text = std::string(statment);
    if (PrefsManager::GetGameMode() == kFreeMode) {
        SetShown(ObjectivePannel, false);
        engine::Time::SetTimeScale(1);
    } else if (PrefsManager::GetLevelMode() == 0) {
        SetShown(ObjectivePannel, true);
        engine::Time::SetTimeScale(1);
        HideGamePlay();
    } else if (PrefsManager::GetLevelMode() == 1) {
        SetShown(ObjectivePannel, false);
    }
    SetRewardedPanelOff(true);
}

void UiManagerObject::HideObjectivePannel() {
    SetShown(ObjectivePannel, false);
    engine::Time::SetTimeScale(1);
    ShowGamePlay();
}

void UiManagerObject::OffDamagePanel() {
    GameManager* manager = GameManager::Instance;
    // Acts only while the player is driving; otherwise the panel and the wreck are left as they
    // are.
    if (!manager || manager->TpsStatus != PlayerStatus::CarDriving) return;
    engine::Time::SetTimeScale(1);
    if (engine::GameObject* wreck = manager->InstantiateObject) engine::Destroy(wreck);
    SetShown(DamagePanel, false);
    ShowGamePlay();
    if (engine::GameObject* car = manager->CurrentCar)
        if (auto* damage = car->GetComponent<CarDamageUI>()) damage->HealthReset();
    // The blank image covers the swap from wreck to repaired car, and FadeImageOff is called 2
    // seconds later.
    SetShown(blankimage, true);
    Invoke(&UiManagerObject::FadeImageOff, 2);
    ShowInter("DamagePanleClose");
    // Set again after the ad call, so play goes on whatever scale that call left behind.
    engine::Time::SetTimeScale(1);
}

void UiManagerObject::AcceptCall() {
    OnAnyPannelAppear();
    LevelManager* level = LevelManager::Instance;
    if (MissionManger* missions = level ? level->currentMissionManger.get() : nullptr)
        missions->AcceptMission();
}

void UiManagerObject::RejectCall() {
    OnAnyPannelAppear();
    SetShown(CallManager, false);
    LevelManager* level = LevelManager::Instance;
    if (level) {
        // Clearing the flag and restarting the timer go together, so the level no longer counts
        // this call as open.
        level->isPanelOn = false;
        level->ResetTimer();
    }
    ShowInter("RejectCall");
    ShowGamePlay();
    if (engine::Transform* rig = level ? level->TpsCamera.get() : nullptr)
        if (auto* camera = rig->GetComponent<packages::ThirdPersonCamera>())
            camera->autoBehindTarget = false;
}

// Runs the handlers bound to the drift button, as a tap on it would.
void UiManagerObject::PressButton() {
    if (engine::Button* button = Driftbutton) button->onClick.Invoke();
}

void UiManagerObject::SetTimeScale(float timescale) { engine::Time::SetTimeScale(timescale); }

void UiManagerObject::showInterAd(std::string_view Placement) {
    ShowInter(Placement);
    engine::Time::SetTimeScale(1);
}

void UiManagerObject::adpanel() {
    // A turn that falls in a mission is skipped, not postponed: the next chance comes a full
    // period later.
    if (!hud::MissionRunning()) SetShown(panels.AdPanel90Sec, true);
    // Schedules itself again, so one call starts an endless chain. A second outside call would
    // start another chain beside it.
    Invoke(&UiManagerObject::adpanel, kAdPanelPeriodSeconds);
}

}  // namespace game
