/*
 * Runs the end of a mission on the HUD. Passed and Wasted show their panel and schedule the same
 * Hide, which clears the mission's screen elements, ends mission time, requests an interstitial
 * and starts RestoreWorld to bring cars, triggers and gameplay controls back. The outer calls
 * reach this component through OnHud, and the running mission is read from MissionManger at each
 * step rather than stored here.
 */
#include "game/missions/MissionHud.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "game/missions/TimeController.h"
#include "game/progress/PrefsManager.h"

namespace game {
namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Null without a manager or a chosen mission, so callers have to test it.
MissionProperty* Running() {
    MissionManger* missions = MissionManger::Instance;
    return missions ? missions->currentProperty.get() : nullptr;
}

void HideBars(UiManagerObject& ui) {
    SetActive(ui.Checkpointmissionbar, false);
    SetActive(ui.MissionBarForShooting, false);
}

void StopTimer() {
    if (TimeController* timer = TimeController::Instance) timer->StopTimer();
}

// Without this the checkpoint portal would offer the mission just passed for ever.
void AdvanceCheckPointCounter() {
    MissionProperty* mission = Running();
    if (!mission || !mission->IsCheckPoint) return;
    // No upper limit is needed here: LevelTriggerCaller starts the list over once the counter
    // reaches the total.
    PrefsManager::SetCurrentCheckPointMission(PrefsManager::GetCurrentCheckPointMission() + 1);
}

}  // namespace

// Finds the component on the UI object or adds it there on first use. It returns null without a
// UI, which is why Passed, Wasted and Hide can use the instance without testing it.
MissionHud* MissionHud::OnHud() {
    UiManagerObject* ui = UiManagerObject::instance;
    if (!ui) return nullptr;
    MissionHud* hud = ui->GetComponent<MissionHud>();
    return hud ? hud : ui->gameObject()->AddComponent<MissionHud>();
}

void MissionHud::MissionPassedCall() {
    // Comes before the HUD lookup, so progress is saved even when there is no UI to show it.
    AdvanceCheckPointCounter();
    if (MissionHud* hud = OnHud()) hud->Passed();
}

void MissionHud::MissionWasted() {
    if (MissionHud* hud = OnHud()) hud->Wasted();
}

void MissionHud::HideMission() {
    if (MissionHud* hud = OnHud()) hud->Hide();
}

void MissionHud::Restart() {
    UiManagerObject* ui = UiManagerObject::instance;
    engine::Time::SetTimeScale(1);
    // Mutes the old scene while the loading screen is up; this class does not raise the volume
    // again.
    engine::AudioListener::SetVolume(0);
    if (ui) SetActive(ui->Loading, true);
    engine::Engine::current().LoadScene("GamePlay");
}

void MissionHud::Passed() {
    UiManagerObject& ui = *UiManagerObject::instance;
    ui.OnAnyPannelAppear();
    SetActive(ui.MissionPassed, true);
    HideBars(ui);
    ui.HideGamePlay();
    PrefsManager::SetCurrentMegaRampMission(PrefsManager::GetCurrentMegaRampMission() + 1);
    // Leaves the panel on screen for the delay before Hide clears it.
    Invoke(&MissionHud::Hide, kHideMissionDelaySeconds);
    MissionProperty* mission = Running();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance)
        analytics->MissionEvent(mission ? mission->ToString() : std::string(), {}, "Complete", {});
    if (mission) Logger::ShowLog(mission->gameObject()->name() + " :Complete", true);
}

void MissionHud::Wasted() {
    UiManagerObject& ui = *UiManagerObject::instance;
    ui.OnAnyPannelAppear();
    SetActive(ui.MissionWastedPanel, true);
    HideBars(ui);
    ui.HideGamePlay();
    // The clock stops at once rather than waiting for the delayed Hide, so it cannot run on behind
    // the wasted panel.
    StopTimer();
    Invoke(&MissionHud::Hide, kHideMissionDelaySeconds);
}

void MissionHud::Hide() {
    UiManagerObject& ui = *UiManagerObject::instance;
    ui.IsActivate = false;
    // Serves both outcomes, so it closes both panels without asking which one was shown.
    SetActive(ui.MissionWastedPanel, false);
    SetActive(ui.MissionPassed, false);
    HideBars(ui);
    if (TimeController* timer = TimeController::Instance) SetActive(timer->TimerObject, false);
    StopTimer();
    LevelManager* level = LevelManager::Instance;
    if (level && level->line) level->line->gameObject()->SetActive(false);
    ui.OnAnyPannelAppear();
    MissionManger* missions = MissionManger::Instance;
    MissionProperty* mission = Running();
    GameManager* manager = GameManager::Instance;
    // Only a mega ramp mission that ends with the player in a car moves the player; otherwise they
    // stay where they finished.
    if (manager && manager->TpsStatus == PlayerStatus::CarDriving && mission &&
        mission->IsMegaRanmp && level)
        level->SetPlayerPosition();
    // Deactivates the mission object but leaves currentProperty set, so Running still returns this
    // mission until another is chosen.
    if (mission) mission->gameObject()->SetActive(false);
    // From here on DestroyAfterDelay no longer counts kills, as it checks this flag first.
    if (missions) missions->IsMissionTime = false;
    ui.ShowInter("HideMissionComplete");
    StartTask(RestoreWorld());
}

engine::Routine MissionHud::RestoreWorld() {
    co_await engine::Delay(kRestoreWorldDelayMs);
    // The managers are fetched after the wait, not carried across it, since they may have changed
    // meanwhile.
    if (MissionManger* missions = MissionManger::Instance) missions->Trafficoff = false;
    if (GameManager* manager = GameManager::Instance) {
        SetActive(manager->AllCars, true);
        SetActive(manager->AllMissionTrigger, true);
    }
    // Comes last, so the gameplay controls return after the cars and mission triggers are active
    // again.
    if (UiManagerObject* ui = UiManagerObject::instance) ui->ShowGamePlay();
}

}  // namespace game
