#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace packages {

// The visible body of a car, on the object that holds the body parts. While enabled it
// leans the body with the car's acceleration (pitching back when speeding up, rolling out
// of turns) on top of its resting pose; disabling it puts the body back at rest. The car's
// solid colliders live under colliderParent, which the game shows and hides with the body;
// when that object sits under the chassis the body does not lean, since turning colliders
// would reshape the car's physics every frame.
class CarChassis : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> colliderParent;
    // The car's body; the nearest one above this object when unset.
    engine::Ref<engine::Rigidbody> body;
    // Degrees of lean per m/s^2, and the most it leans.
    float leanPerAcceleration = 0.25f;
    float maxLean = 4;
    // How fast the lean follows (per second).
    float leanResponse = 6;

    engine::Vector3 lean() const { return lean_; }

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    engine::Quaternion rest_ = engine::Quaternion::identity();
    engine::Vector3 lastVelocity_;
    bool hasVelocity_ = false;
    bool canLean_ = true;
    // Pitch (x) and roll (z), degrees.
    engine::Vector3 lean_;
};

}  // namespace packages
