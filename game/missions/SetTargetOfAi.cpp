/*
 * Spawns a gangster and steers whom it aims at. OnEnable creates the copy aimed at the walking
 * player, Update tracks whether the player walks or drives, and entering the trigger retargets the
 * gangster to match. OnDisable destroys the copy, so enabling again doesn't leave two.
 */
#include "game/missions/SetTargetOfAi.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/progress/GameConstant.h"

namespace game {
namespace {

engine::Transform* WalkingPlayer() {
    LevelManager* level = LevelManager::Instance;
    return level && level->TpsPlayer ? level->TpsPlayer->transform() : nullptr;
}

}  // namespace

void SetTargetOfAi::OnEnable() {
    if (GangsterShooter.empty()) return;
    // Without a Ganpos the copy appears at the world origin, unrotated.
    engine::Vector3 position{};
    engine::Quaternion rotation = engine::Quaternion::identity();
    if (engine::Transform* at = Ganpos) {
        position = at->position();
        rotation = at->rotation();
    }
    engine::GameObject* copy = engine::Engine::current().Instantiate(GangsterShooter, position, rotation);
    if (!copy) return;
    CurrentGangster = copy;
    CurrentGangsterController = copy->GetComponentInChildren<AiShooterController>();
    if (AiShooterController* ai = CurrentGangsterController) ai->SetCurrentTarget(WalkingPlayer());
}

void SetTargetOfAi::Update() {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    // In other states, such as flying, both flags keep their last values, which is why
    // OnTriggerEnter checks the status as well.
    if (manager->TpsStatus == PlayerStatus::ThirdPerson) {
        CarEnter = false;
        TpsEnter = true;
    } else if (manager->TpsStatus == PlayerStatus::CarDriving) {
        CarEnter = true;
        TpsEnter = false;
    }
}

void SetTargetOfAi::OnTriggerEnter(engine::Collider* other) {
    if (GangsterShooter.empty() || !other || !other->gameObject() ||
        !other->gameObject()->CompareTag(GameConstant::Tag_Player))
        return;
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    if (CarEnter && manager->TpsStatus == PlayerStatus::CarDriving && manager->CurrentCar)
        Retarget(manager->CurrentCar->transform());
    else if (TpsEnter && manager->TpsStatus == PlayerStatus::ThirdPerson)
        Retarget(WalkingPlayer());
}

// Moves the isFixedTarget mark along with the target.
void SetTargetOfAi::Retarget(engine::Transform* target) {
    AiShooterController* ai = CurrentGangsterController;
    if (!ai || !target) return;
    // The old mark is cleared before SetCurrentTarget, while currentTarget still names the old
    // target. If old and new are the same, the mark still ends up set.
    if (auto* old = AiShooterController::FlagOf(ai->currentTarget)) old->isFixedTarget = false;
    ai->SetCurrentTarget(target);
    if (auto* flag = AiShooterController::FlagOf(target)) flag->isFixedTarget = true;
}

void SetTargetOfAi::OnDisable() {
    if (engine::GameObject* copy = CurrentGangster) engine::Destroy(copy);
    CurrentGangster = nullptr;
}

}  // namespace game
