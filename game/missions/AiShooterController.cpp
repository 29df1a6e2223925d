/*
 * Finds or adds the fixed-target flag on a target's object; repeated calls share one flag, and
 * null gives null.
 */
#include "game/missions/AiShooterController.h"

#include "engine/core/GameObject.h"

namespace game {

AiShooterController::FixedTarget* AiShooterController::FlagOf(engine::Transform* target) {
    if (!target) return nullptr;
    auto* flag = target->gameObject()->GetComponent<FixedTarget>();
    return flag ? flag : target->gameObject()->AddComponent<FixedTarget>();
}

}  // namespace game
