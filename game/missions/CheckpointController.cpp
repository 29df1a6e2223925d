/*
 * Walks the player through CheckpointsList one entry at a time. Enabling hides the whole list and
 * shows the first; passing the current checkpoint calls back into CheckpointActivated, which
 * reports progress, plays effects and moves on. CurrentCheckpoint holds the one subscription this
 * controller has, and CheckpointId is its index in the list.
 */
#include "game/missions/CheckpointController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"

namespace game {

void CheckpointController::OnEnable() {
    if (CheckpointsList.empty()) return;
    // Hides them all first, since SetCurrentCheckpoint then shows just the one it is given.
    for (auto& checkpoint : CheckpointsList)
        if (checkpoint) checkpoint->gameObject()->SetActive(false);
    CheckpointId = 0;
    SetCurrentCheckpoint(CheckpointsList.front());
}

void CheckpointController::Unsubscribe() {
    if (Checkpoint* current = CurrentCheckpoint) {
        current->gameObject()->SetActive(false);
        current->Remove(key());
    }
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint* checkpoint) {
    // Must come before CurrentCheckpoint is overwritten: it works on the old checkpoint, which
    // would otherwise stay visible and keep calling back. It also prevents a double subscription
    // when the controller is enabled again.
    Unsubscribe();
    CurrentCheckpoint = checkpoint;
    if (!checkpoint) return;
    // The callback holds a Ref and tests it before the call, so an empty reference is skipped.
    engine::Ref<CheckpointController> self = this;
    checkpoint->Add(key(), [self] {
        if (CheckpointController* controller = self) controller->CheckpointActivated();
    });
    checkpoint->gameObject()->SetActive(true);
}

void CheckpointController::CheckpointActivated() {
    GameManager* manager = GameManager::Instance;
    if (manager && manager->CurrentCar && !manager->EffectPrefab.empty()) {
        engine::Transform* car = manager->CurrentCar->transform();
        engine::Engine::current().Instantiate(manager->EffectPrefab,
                                              car->position() + car->forward() * kEffectAhead,
                                              car->rotation());
    }
    MissionManger* missions = MissionManger::Instance;
    if (missions) missions->TaskCompleted();
    if (missions && missions->currentProperty) {
        missions->currentProperty->CurrentCheckPValue += 1;
        missions->currentProperty->UpdateCheckPValues();
    }
    if (UiManagerObject* ui = UiManagerObject::instance; ui && ui->CheckPointEffect) {
        ui->CheckPointEffect->SetActive(true);
        Invoke(&CheckpointController::EffectOff, kEffectSeconds);
    }
    // With three checkpoints the index goes 0, 1, 2; the third pass makes it 3, equal to the size,
    // so the last checkpoint is hidden and unsubscribed.
    CheckpointId += 1;
    if (CheckpointId < static_cast<int>(CheckpointsList.size())) {
        SetCurrentCheckpoint(CheckpointsList[static_cast<std::size_t>(CheckpointId)]);
    } else {
        Unsubscribe();
    }
}

void CheckpointController::EffectOff() {
    if (UiManagerObject* ui = UiManagerObject::instance; ui && ui->CheckPointEffect)
        ui->CheckPointEffect->SetActive(false);
}

}  // namespace game
