/*
 * Passes a player's entry into a gate's trigger on to the level. Other colliders are dropped by
 * tag, and LevelGoal::Passed decides whether the index counts.
 */
#include "content/levels/LevelGate.h"

#include "content/levels/LevelGoal.h"
#include "engine/core/GameObject.h"
#include "game/progress/GameConstant.h"

namespace content {

void LevelGate::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag(game::GameConstant::Tag_Player))
        return;
    if (LevelGoal* level = goal) level->Passed(index);
}

}  // namespace content
