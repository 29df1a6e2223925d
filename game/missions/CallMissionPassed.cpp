/*
 * When the player enters the trigger during a running mission, two delayed calls are set up: one
 * halts the car, the other ends the cut-scene. StarCutScene swaps the controls and gameplay
 * cameras for the timeline; HideTimeline brings back one camera and reports the pass. With
 * isCutScene off, HideTimeline is not scheduled here, so the clock and car still stop but no pass
 * is reported.
 */
#include "game/missions/CallMissionPassed.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "game/missions/MissionProperty.h"
#include "game/missions/TimeController.h"
#include "game/progress/GameConstant.h"

namespace game {
namespace {

void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void CallMissionPassed::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag(GameConstant::Tag_Player))
        return;
    // Only a running mission passes here: after a fall or the clock has ended it, a car
    // rolling on into the finish must not pass it too.
    MissionManger* missions = MissionManger::Instance;
    if (!missions || !missions->IsMissionTime) return;
    StarCutScene();
    Invoke(&CallMissionPassed::StopCXar, kStopCarSeconds);
    if (TimeController* timer = TimeController::Instance) timer->StopTimer();
    if (LookAtTargetSetter* aim = lookAtCar) aim->SetTarget(other->gameObject());
}

void CallMissionPassed::StarCutScene() {
    if (!isCutScene) return;
    // Alpha hides the controls while their object stays active.
    if (UiManagerObject* ui = UiManagerObject::instance; ui && ui->panels.CarControle)
        if (auto* group = ui->panels.CarControle->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
    if (TimeLine) TimeLine->SetActive(true);
    if (LevelManager* level = LevelManager::Instance) SetActive(level->TpsCamera, false);
    if (GameManager* manager = GameManager::Instance) SetActive(manager->VehicleCamera, false);
    engine::Time::SetTimeScale(1);
    double length = 0;
    if (packages::PlayableDirector* director = Director) {
        director->Play();
        length = director->duration;
    }
    // Runs kTimelineEarlyEnd seconds short of the director's duration. Without a director the
    // length stays 0 and the call is still scheduled.
    Invoke(&CallMissionPassed::HideTimeline, length - MissionProperty::kTimelineEarlyEnd);
}

void CallMissionPassed::StopCXar() {
    GameManager* manager = GameManager::Instance;
    if (!manager || !manager->CurrentCar) return;
    if (auto* body = manager->CurrentCar->GetComponent<engine::Rigidbody>()) {
        // Both are cleared, since zeroing the linear velocity alone would leave the car spinning.
        // The body is not frozen, so later forces can move it again.
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

void CallMissionPassed::HideTimeline() {
    if (TimeLine) TimeLine->SetActive(false);
    GameManager* manager = GameManager::Instance;
    LevelManager* level = LevelManager::Instance;
    // Exactly one of the two cameras is switched on; with no GameManager the player counts as on
    // foot.
    const bool driving = manager && manager->TpsStatus == PlayerStatus::CarDriving;
    if (level) SetActive(level->TpsCamera, !driving);
    if (manager) SetActive(manager->VehicleCamera, driving);
    if (UiManagerObject* ui = UiManagerObject::instance) ui->MissionPassedCall();
}

}  // namespace game
