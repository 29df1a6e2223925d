/*
 * Update builds up aiming time while all the shooting conditions hold and drops it to zero once
 * one fails, so a target coming back into range gets a full interval before the next shot.
 */
#include "game/missions/AiShooterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "packages/tps/Health.h"

namespace game {

AiShooterController::FixedTarget* AiShooterController::FlagOf(engine::Transform* target) {
    if (!target) return nullptr;
    auto* flag = target->gameObject()->GetComponent<FixedTarget>();
    return flag ? flag : target->gameObject()->AddComponent<FixedTarget>();
}

void AiShooterController::Update() {
    engine::Transform* target = currentTarget;
    const auto* own = GetComponent<packages::Health>();
    // A shooter with no Health of its own counts as living.
    const bool canShoot = target && target->gameObject()->activeInHierarchy() && !(own && own->isDead()) &&
                          engine::Vector3::Distance(transform()->position(), target->position()) <= range;
    if (!canShoot) {
        aimed_ = 0;
        return;
    }
    aimed_ += engine::Time::deltaTime();
    if (aimed_ < secondsBetweenShots) return;
    // Subtracting keeps the remainder: 0.52 seconds aimed leaves 0.02 toward the next shot.
    aimed_ -= secondsBetweenShots;
    if (auto* health = target->gameObject()->GetComponent<packages::Health>()) health->TakeDamage(damagePerShot);
}

}  // namespace game
