#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"

namespace packages {

// A car controller's wheel entry, on the object of its wheel collider. Each frame it puts
// the wheel's model where the collider says the wheel is (with the camber the controller
// asks for), and while the tyre slides it lays skid marks and plays its tyre smoke.
// Enabling and disabling the entry switches its wheel collider with it.
class CarWheel : public engine::Behaviour {
public:
    // This object's wheel collider when unset.
    engine::Ref<engine::WheelCollider> wheelCollider;
    // The first child when unset.
    engine::Ref<engine::Transform> wheelModel;
    // Degrees about the wheel's rolling axis, set by the controller; positive leans the
    // top of the wheel towards +X of the car.
    float camber = 0;
    // Slip speed (m/s, either way) from which the tyre smokes and marks the road.
    float slipThreshold = 1.5f;

    // The tyre smoke, made once (a child "WheelParticles"); playing only while sliding.
    void CreateWheelParticles();
    engine::ParticleSystem* wheelParticles() const { return particles_.get(); }
    // Sliding beyond slipThreshold, as of the last physics step.
    bool isSkidding() const { return skidding_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::ParticleSystem> particles_;
    int lastSkid_ = -1;
    bool skidding_ = false;
};

}  // namespace packages
