// The mission result flows of the HUD: passed, wasted, the mission's end and the player's
// death during a mission.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/gameplay/UiManagerObjectHelpers.h"
#include "game/missions/MissionManger.h"
#include "game/missions/TimeController.h"
#include "game/progress/PrefsManager.h"

namespace game {
namespace {

using hud::CurrentMission;
using hud::SetShown;
using hud::StopMissionTimer;

// Without this the checkpoint portal would offer the mission just passed for ever.
void AdvanceCheckPointCounter() {
    // The mission has to be still current here, so this runs while the result is being recorded
    // and not after a new mission has been chosen. With no mission, or one that is not a
    // checkpoint mission, the saved counter stays as it is.
    MissionProperty* mission = CurrentMission();
    if (!mission || !mission->IsCheckPoint) return;
    PrefsManager::SetCurrentCheckPointMission(PrefsManager::GetCurrentCheckPointMission() + 1);
}

}  // namespace

// Records the result at once but leaves the teardown to HideMission. This method does not clear
// IsMissionTime itself; HideMission does so when it runs. Counted from this call, the overlay
// closes after 4 s and the world returns 1000 ms later, at about 5 s.
void UiManagerObject::MissionPassedCall() {
    OnAnyPannelAppear();
    SetShown(MissionPassed, true);
    SetShown(Checkpointmissionbar, false);
    SetShown(MissionBarForShooting, false);
    HideGamePlay();
    PrefsManager::SetCurrentMegaRampMission(PrefsManager::GetCurrentMegaRampMission() + 1);
    AdvanceCheckPointCounter();
    Invoke(&UiManagerObject::HideMission, kHideMissionDelaySeconds);
    MissionProperty* mission = CurrentMission();
    // A missing mission is still reported, with an empty name; only the log line is skipped.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance)
        analytics->MissionEvent(mission ? mission->ToString() : std::string(), {}, "Complete", {});
    if (mission) Logger::ShowLog(mission->gameObject()->name() + " :Complete", true);
}

void UiManagerObject::MissionWasted() {
    OnAnyPannelAppear();
    SetShown(MissionWastedPanel, true);
    SetShown(Checkpointmissionbar, false);
    SetShown(MissionBarForShooting, false);
    HideGamePlay();
    StopMissionTimer();
    Invoke(&UiManagerObject::HideMission, kHideMissionDelaySeconds);
}

// Shared end of passed and wasted missions, so it closes both overlays and both bars whichever
// result led here.
void UiManagerObject::HideMission() {
    IsActivate = false;
    hud::SetMusicLoop(true);
    SetShown(MissionWastedPanel, false);
    SetShown(MissionPassed, false);
    SetShown(Checkpointmissionbar, false);
    SetShown(MissionBarForShooting, false);
    if (TimeController* timer = TimeController::Instance) SetShown(timer->TimerObject, false);
    StopMissionTimer();
    LevelManager* level = LevelManager::Instance;
    if (level && level->line) level->line->gameObject()->SetActive(false);
    OnAnyPannelAppear();
    MissionManger* missions = MissionManger::Instance;
    MissionProperty* mission = CurrentMission();
    GameManager* manager = GameManager::Instance;
    // Only a mega ramp mission that ends with the player in a car moves the player, and it does so
    // before the mission object is switched off.
    if (manager && manager->TpsStatus == PlayerStatus::CarDriving && mission &&
        mission->IsMegaRanmp && level)
        level->SetPlayerPosition();
    if (mission) mission->gameObject()->SetActive(false);
    // Must come before RestoreWorld: ShowGamePlay rebuilds the controls from the mission state.
    // From here on MissionRunning is false, so adpanel may show its offer again.
    if (missions) missions->IsMissionTime = false;
    ShowInter("HideMissionComplete");
    StartTask(RestoreWorld());
}

// Both managers are looked up after the wait, not before it, so one that is null by then is
// skipped while the controls still come back.
engine::Routine UiManagerObject::RestoreWorld() {
    co_await engine::Delay(kRestoreWorldDelayMs);
    if (MissionManger* missions = MissionManger::Instance) missions->Trafficoff = false;
    if (GameManager* manager = GameManager::Instance) {
        SetShown(manager->AllCars, true);
        SetShown(manager->AllMissionTrigger, true);
    }
    ShowGamePlay();
}

// Leads to StoptAll instead of HideMission, so this path ends at the dead panel and does not start
// RestoreWorld.
void UiManagerObject::MainPlayerKill() {
    OnAnyPannelAppear();
    HideGamePlay();
    SetShown(MissionWastedPanel, true);
    StopMissionTimer();
    Invoke(&UiManagerObject::StoptAll, kStopAllDelaySeconds);
}

void UiManagerObject::StoptAll() {
    OnAnyPannelAppear();
    SetShown(MissionWastedPanel, false);
    SetShown(panels.DeadPanel, true);
    if (MissionProperty* mission = CurrentMission()) mission->gameObject()->SetActive(false);
    ShowInter("PlayerDead");
    // Set after ShowInter, so the world runs whatever time scale that call leaves behind.
    engine::Time::SetTimeScale(1);
}

void UiManagerObject::MissionBarOpen() {
    if (!hud::MissionRunning()) return;
    SetShown(MissionBarForShooting, false);
    SetShown(hud::MissionTimer(), false);
}

void UiManagerObject::MissionBarClose() {
    // Without this check, closing the inventory outside a mission would bring up a shooting bar
    // and a timer that belong to no mission.
    if (!hud::MissionRunning()) return;
    SetShown(MissionBarForShooting, true);
    SetShown(hud::MissionTimer(), true);
}

}  // namespace game
