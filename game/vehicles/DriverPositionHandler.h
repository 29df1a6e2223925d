#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// The boat's counterpart of VehicleProperties: readies it when boarded, parks it when left
// and sprays water while it runs fast on the surface.
class DriverPositionHandler : public engine::Behaviour {
public:
    static constexpr float kSprayOnKmh = 30;
    static constexpr float kSprayOffKmh = 10;

    // Where the walking player is put (position and heading) on leaving the boat.
    engine::Ref<engine::Transform> Tpspos;
    engine::Ref<engine::GameObject> Driver;
    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::Ref<engine::ParticleSystem>> AllParticals;
    engine::Ref<engine::GameObject> ambboat;
    engine::Ref<engine::GameObject> AllAudioSource;
    engine::Ref<engine::GameObject> ArrowEffect;
    bool Grounded = false;
    float groundCheckDistance = 1.1f;
    engine::LayerMask LayerMask;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Amready();
    void Leveaboat();

private:
    void Spray();
};

}  // namespace game
