#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace content {

class LevelGoal;

// One gate of a level: tells the level when the player passes it.
class LevelGate : public engine::Behaviour {
public:
    engine::Ref<LevelGoal> goal;
    int index = 0;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace content
