#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// What the gangster spawner needs of the third-person package's AI shooter: its current
// target and that target's fixed-target flag, and the shooting itself. A stand-in until the
// package brings its own.
class AiShooterController : public engine::Behaviour {
public:
    // A living shooter fires at its target while the target is active and within `range`,
    // one shot every `secondsBetweenShots`; a shot costs the health on the target's object
    // (a walking character has one; a vehicle's body does not, so a car is shot at for nothing).
    float range = 30;
    float damagePerShot = 10;
    float secondsBetweenShots = 0.5f;

    // On a target: the AI keeps this target and does not pick another.
    class FixedTarget : public engine::Behaviour {
    public:
        bool isFixedTarget = false;
    };

    engine::Ref<engine::Transform> currentTarget;

    void SetCurrentTarget(engine::Transform* target) { currentTarget = target; }
    void Update() override;
    // The fixed-target flag of `target`, added on first use.
    static FixedTarget* FlagOf(engine::Transform* target);

private:
    // Scaled seconds spent aiming at a target in range since the last shot.
    float aimed_ = 0;
};

}  // namespace game
