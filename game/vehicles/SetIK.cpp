/*
 * Drives the inverse-kinematics goals of both hands and both feet from four assigned transforms.
 * Start fetches the animator from the same object, and each IK callback then sets the goal weights
 * and copies the current position and rotation of each target, so the limbs follow targets that
 * move.
 */
#include "game/vehicles/SetIK.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace game {

void SetIK::Start() { animator = GetComponent<engine::Animator>(); }

void SetIK::OnAnimatorIK(int) {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    using Goal = engine::AvatarIKGoal;
    for (Goal goal : {Goal::RightHand, Goal::LeftHand, Goal::RightFoot, Goal::LeftFoot}) {
        anim->SetIKPositionWeight(goal, 1);
        anim->SetIKRotationWeight(goal, 1);
    }
    struct Pin {
        Goal goal;
        engine::Transform* target;
        const char* name;
    };
    // A pin's place in this list is its index into warned_, so the two arrays must keep the same
    // length.
    const std::array<Pin, 4> pins{{{Goal::LeftHand, leftHand.get(), "leftHand"},
                                   {Goal::RightHand, rightHand.get(), "rightHand"},
                                   {Goal::RightFoot, rightFoot.get(), "rightFoot"},
                                   {Goal::LeftFoot, leftFoot.get(), "leftFoot"}}};
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const Pin& pin = pins[i];
        if (!pin.target) {
            // The flag is never cleared, so a target that is assigned and later lost again does
            // not log a second time.
            if (!warned_[i]) {
                warned_[i] = true;
                engine::Log::Warning(std::string("No ") + pin.name + " goal on " + gameObject()->name());
            }
            continue;
        }
        anim->SetIKPosition(pin.goal, pin.target->position());
        anim->SetIKRotation(pin.goal, pin.target->rotation());
    }
}

}  // namespace game
