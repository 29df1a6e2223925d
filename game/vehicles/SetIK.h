#pragma once
#include <array>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Pins a seated driver model's hands to the steering wheel and its feet to the pedals in
// every inverse-kinematics pass of its animator.
class SetIK : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> leftFoot;
    engine::Ref<engine::Transform> rightFoot;
    bool ikActive = true;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    engine::Ref<engine::Animator> animator;
    // A goal without its transform is skipped; this warns once for each.
    std::array<bool, 4> warned_{};
};

}  // namespace game
