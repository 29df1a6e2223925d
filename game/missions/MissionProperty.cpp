/*
 * Runs one mission from the activation of its object to its last objective. Enabling resets the
 * counters, picks the HUD bar, shows the first objective, starts the timer and points the minimap
 * path. Nextobjective then moves along the list and, past its end, reports the pass and pays the
 * reward. StarCutScene plays the optional opening, which continues through delayed calls to
 * HideTimeline and OffcounDown before play is handed over.
 */
#include "game/missions/MissionProperty.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/CheckpointController.h"
#include "game/missions/MissionManger.h"
#include "game/missions/TimeController.h"
#include "game/progress/Coins.h"
#include "game/progress/PrefsManager.h"
#include "packages/tps/ThirdPersonCamera.h"

namespace game {
namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void ShowLine() {
    LevelManager* level = LevelManager::Instance;
    if (level && level->line) level->line->gameObject()->SetActive(true);
}

}  // namespace

void MissionProperty::OnEnable() {
    CurrentCheckPValue = 0;
    CurrnetKill = 0;
    if (IsplaneMission) SetActive(AirePlae, false);
    UiManagerObject* ui = UiManagerObject::instance;
    if (IsCheckPoint) {
        if (game::CheckpointController* checkpoints = CheckpointController) checkpoints->SetEnabled(true);
        ShowLine();
        if (ui) {
            // Each mission kind also hides the other kind's bar, which an earlier mission may have
            // left showing.
            SetActive(ui->Checkpointmissionbar, true);
            SetActive(ui->MissionBarForShooting, false);
        }
        UpdateCheckPValues();
    }
    if (IsShootingLvl) {
        ShowLine();
        if (ui) {
            SetActive(ui->MissionBarForShooting, true);
            SetActive(ui->Checkpointmissionbar, false);
        }
        UpdateShootingValues();
    }
    currentobjective = 0;
    if (!LevelObjective.empty()) SetActive(LevelObjective.front(), true);
    StartTimer();
    PointPath();
    // Written for both values, so a mission that keeps traffic also clears the flag set by an
    // earlier one.
    if (MissionManger* missions = MissionManger::Instance) missions->Trafficoff = TrafficOff;
}

void MissionProperty::OnDisable() {
    if (IsplaneMission) SetActive(AirePlae, true);
    if (IsCheckPoint)
        if (game::CheckpointController* checkpoints = CheckpointController) checkpoints->SetEnabled(false);
}

// Passes the full TimeForMission on every call, not what is left. OnEnable starts the timer at
// once, and the end of the opening calls this again so that the opening does not use up mission
// time.
void MissionProperty::StartTimer() {
    if (TimeController* timer = TimeController::Instance) {
        timer->SetEnabled(true);
        timer->UpdateTimer(static_cast<float>(TimeForMission));
    }
}

// An objective without children leaves the path on its previous target. An empty objective list is
// caught by the range check, since 0 >= 0.
void MissionProperty::PointPath() {
    GameManager* manager = GameManager::Instance;
    if (!manager || !manager->MapPath) return;
    if (currentobjective < 0 || currentobjective >= static_cast<int>(LevelObjective.size())) return;
    engine::GameObject* objective = LevelObjective[static_cast<std::size_t>(currentobjective)];
    if (objective && objective->transform()->childCount() > 0)
        manager->MapPath->SetTarget(objective->transform()->GetChild(0));
}

// With three objectives the index goes 0, 1, 2, and the third call makes it 3 and passes the
// mission. With an empty list the first call passes it.
void MissionProperty::Nextobjective() {
    currentobjective += 1;
    if (currentobjective >= static_cast<int>(LevelObjective.size())) {
        if (UiManagerObject* ui = UiManagerObject::instance) ui->MissionPassedCall();
        Coins::Add(LevelReward);
        return;
    }
    for (auto& objective : LevelObjective) SetActive(objective, false);
    // Free mode hides every objective and takes the step back, so with two or more objectives the
    // index stays where it was and none is shown.
    if (freemode) {
        currentobjective -= 1;
        return;
    }
    SetActive(LevelObjective[static_cast<std::size_t>(currentobjective)], true);
    PointPath();
}

void MissionProperty::StarCutScene() {
    UiManagerObject* ui = UiManagerObject::instance;
    if (isCutScene) {
        if (ui) ui->HideGamePlay();
        SetActive(TimeLine, true);
        if (GameManager* manager = GameManager::Instance; manager && manager->VehicleCamera)
            manager->VehicleCamera->gameObject()->SetActive(false);
        engine::Time::SetTimeScale(1);
        double length = 0;
        if (packages::PlayableDirector* director = Director) {
            director->Play();
            length = director->duration;
        }
        // A timeline of 10 s is closed after 9.1 s. The rest of the opening hangs on this call,
        // which brings up the countdown or the gameplay HUD.
        Invoke(&MissionProperty::HideTimeline, length - kTimelineEarlyEnd);
        // StartTyping refuses while the flag is set, so it is cleared in case an earlier run never
        // reached its end.
        isTyping = false;
        StartTyping();
    } else {
        if (ui) ui->ShowGamePlay();
        StartTimer();
    }
    engine::AudioListener::SetVolume(1);
    Invoke(&MissionProperty::offCameraBack, kCameraBackOffSeconds);
}

void MissionProperty::offCameraBack() {
    LevelManager* level = LevelManager::Instance;
    if (!level || !level->TpsCamera) return;
    if (auto* camera = level->TpsCamera->GetComponent<packages::ThirdPersonCamera>())
        camera->autoBehindTarget = false;
}

void MissionProperty::HideTimeline() {
    SetActive(TimeLine, false);
    GameManager* manager = GameManager::Instance;
    // The vehicle camera was switched off for the cut-scene; it comes back only for a player who
    // is driving a car.
    if (manager && manager->TpsStatus == PlayerStatus::CarDriving && manager->VehicleCamera)
        manager->VehicleCamera->gameObject()->SetActive(true);
    UiManagerObject* ui = UiManagerObject::instance;
    if (CounDown) {
        if (ui) SetActive(ui->CounDown, true);
        // The gameplay HUD and the timer restart wait for OffcounDown, 5 s later by default.
        Invoke(&MissionProperty::OffcounDown, OffCountTimer);
    } else {
        if (ui) ui->ShowGamePlay();
        StartTimer();
    }
}

void MissionProperty::OffcounDown() {
    UiManagerObject* ui = UiManagerObject::instance;
    if (CounDown && ui) SetActive(ui->CounDown, false);
    if (ui) ui->ShowGamePlay();
    StartTimer();
}

void MissionProperty::StartTyping() {
    if (isTyping) return;
    StartCoroutine(TypeStatement());
}

engine::Routine MissionProperty::TypeStatement() {
    if (engine::Text* text = displayText) text->text.clear();
    isTyping = true;
    for (char c : StatmentForLevel) {
        if (engine::Text* text = displayText) text->text.push_back(c);
        // Started only when silent, so a clip longer than one typing step plays on instead of
        // restarting at each character.
        if (engine::AudioSource* sound = typingSound; sound && !sound->isPlaying()) sound->Play();
        co_await engine::WaitForSeconds(typingSpeed);
    }
    isTyping = false;
}

void MissionProperty::UpdateCheckPValues() {
    UiManagerObject* ui = UiManagerObject::instance;
    if (ui && ui->CheckPointMissionBarText)
        ui->CheckPointMissionBarText->text =
            std::to_string(CurrentCheckPValue) + " / " + std::to_string(TotalCheckPValue);
}

// Only redraws the bar: whoever changes CurrnetKill must call this afterwards and compare it with
// TotalKill, as DestroyAfterDelay::AddKillCount does.
void MissionProperty::UpdateShootingValues() {
    UiManagerObject* ui = UiManagerObject::instance;
    if (ui && ui->ShootingMissionBarText)
        ui->ShootingMissionBarText->text =
            std::to_string(CurrnetKill) + " / " + std::to_string(TotalKill);
}

}  // namespace game
