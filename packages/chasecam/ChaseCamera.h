#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace packages {

// A camera rig that chases a vehicle from behind. After every frame's movement the rig's
// root eases to the target's position and its heading eases to the target's heading (yaw
// only, so a rolling or flipped vehicle does not turn the view over); the child camera
// sits `distance` behind and `height` above the root, aimed `lookAtHeight` above it.
// Without a target the rig stays where it is.
class ChaseCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 6;
    float height = 2;
    float lookAtHeight = 1;
    // Easing rates per second; higher is stiffer, 0 freezes that part of the rig.
    float positionDamping = 10;
    float rotationDamping = 3;
    // The view; found among the children when unset.
    engine::Ref<engine::Camera> camera;

    // Puts the rig behind the target at once, with the current distance and height (after
    // a new target or new settings, so the view does not swing in from the old place).
    void ApplyNow();

    void Awake() override;
    void LateUpdate() override;

private:
    bool RootIsView() const;
    void Place(const engine::Vector3& position, float yaw);

    // The followed point and heading, apart from the rig's pose.
    engine::Vector3 tracked_;
    float trackedYaw_ = 0;
    bool hasTracked_ = false;
};

}  // namespace packages
