#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace packages {

// Keeps a traffic car with a dynamic body from rolling over in bends and bumps: a spin
// about the car's forward axis that rights its up axis (`strength`, per second squared per
// unit of lean) and damps the rolling (`damping`, per second).
class TrafficAntiRollBar : public engine::Behaviour {
public:
    float strength = 20;
    float damping = 4;
    // This object's body when unset.
    engine::Ref<engine::Rigidbody> body;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace packages
