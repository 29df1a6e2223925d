#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace packages {

// The camera rig of a walking character. The rig's root eases to the target's position
// and, while autoBehindTarget is on, its heading eases to the target's; the child camera
// sits `distance` behind and `height` above the root, looking at a point half that height
// above the target.
class ThirdPersonCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 4;
    float height = 1.8f;
    // Rate of the easing, per second; 0 freezes the rig.
    float followSpeed = 10;
    // Off: the rig keeps its own heading, whatever the target's.
    bool autoBehindTarget = true;
    // The child camera; found among the children when unset.
    engine::Ref<engine::Camera> camera;

    // Puts the rig on the target and behind it at once.
    void SnapBehindTarget();

    void Awake() override;
    void LateUpdate() override;

private:
    void Place(const engine::Vector3& position, float yaw);
};

}  // namespace packages
