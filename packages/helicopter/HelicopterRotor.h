#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace packages {

class HelicopterController;

// Spins a rotor's transform while its helicopter's engine runs: up to maxSpeed over
// spinUpTime after the engine starts, and down to a stop over the same time after it goes
// off. A disabled rotor stands still and starts from rest when enabled again.
class HelicopterRotor : public engine::Behaviour {
public:
    // Found among the parents when unset.
    engine::Ref<HelicopterController> controller;
    // In the rotor's own space: up for a main rotor, right for a tail rotor.
    engine::Vector3 axis = engine::Vector3::up();
    // Degrees per second.
    float maxSpeed = 1200;
    float spinUpTime = 2;

    float speed() const { return speed_; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    float speed_ = 0;
};

}  // namespace packages
