// The mission result flows of the HUD: passed, wasted, the mission's end and the player's
// death during a mission.
#include <algorithm>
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

// Without this the checkpoint portal would offer the mission just passed for ever. The
// portal's list holds the shooting missions too.
void AdvanceCheckPointCounter() {
    MissionProperty* mission = CurrentMission();
    MissionManger* missions = MissionManger::Instance;
    if (!mission || !missions) return;
    const auto& list = missions->CheckPointMission;
    if (std::none_of(list.begin(), list.end(), [mission](const auto& m) { return m.get() == mission; })) return;
    PrefsManager::SetCurrentCheckPointMission(PrefsManager::GetCurrentCheckPointMission() + 1);
}

}  // namespace

// A mission ends once: a late fall, a wreck or the clock after a pass (or a finish reached
// after a fall) would otherwise show a second result and schedule a second end.
bool UiManagerObject::TakeResult() {
    MissionProperty* mission = CurrentMission();
    if (mission && reportedMission_.get() == mission) {
        Logger::ShowLog(mission->gameObject()->name() + ": result already shown");
        return false;
    }
    reportedMission_ = mission;
    return true;
}

void UiManagerObject::MissionPassedCall() {
    if (!TakeResult()) return;
    OnAnyPannelAppear();
    SetShown(MissionPassed, true);
    SetShown(Checkpointmissionbar, false);
    SetShown(MissionBarForShooting, false);
    HideGamePlay();
    // A clock left running would fail the passed mission before it ends.
    StopMissionTimer();
    PrefsManager::SetCurrentMegaRampMission(PrefsManager::GetCurrentMegaRampMission() + 1);
    AdvanceCheckPointCounter();
    Invoke(&UiManagerObject::HideMission, kHideMissionDelaySeconds);
    MissionProperty* mission = CurrentMission();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance)
        analytics->MissionEvent(mission ? mission->ToString() : std::string(), {}, "Complete", {});
    if (mission) Logger::ShowLog(mission->gameObject()->name() + " :Complete", true);
}

void UiManagerObject::MissionWasted() {
    if (!TakeResult()) return;
    OnAnyPannelAppear();
    SetShown(MissionWastedPanel, true);
    SetShown(Checkpointmissionbar, false);
    SetShown(MissionBarForShooting, false);
    HideGamePlay();
    StopMissionTimer();
    Invoke(&UiManagerObject::HideMission, kHideMissionDelaySeconds);
}

void UiManagerObject::HideMission() {
    MissionManger* missions = MissionManger::Instance;
    MissionProperty* mission = CurrentMission();
    const engine::Ref<MissionProperty> ended = reportedMission_;
    reportedMission_ = nullptr;
    // An end that comes after another mission has started belongs to the one before it.
    if (ended && mission != ended.get() && missions && missions->IsMissionTime) {
        Logger::ShowLog("Mission end skipped: " + mission->gameObject()->name() + " is running", true);
        return;
    }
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
    GameManager* manager = GameManager::Instance;
    if (manager && manager->TpsStatus == PlayerStatus::CarDriving && mission &&
        mission->IsMegaRanmp && level)
        level->SetPlayerPosition();
    if (mission) mission->gameObject()->SetActive(false);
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
