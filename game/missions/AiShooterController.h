#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// What the gangster spawner needs of the third-person package's AI shooter: its current
// target and that target's fixed-target flag. A stand-in until the package brings its own.
class AiShooterController : public engine::Behaviour {
public:
    // On a target: the AI keeps this target and does not pick another.
    class FixedTarget : public engine::Behaviour {
    public:
        bool isFixedTarget = false;
    };

    engine::Ref<engine::Transform> currentTarget;

    void SetCurrentTarget(engine::Transform* target) { currentTarget = target; }
    // The fixed-target flag of `target`, added on first use.
    static FixedTarget* FlagOf(engine::Transform* target);
};

}  // namespace game
