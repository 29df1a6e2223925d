#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/shared/CarNames.h"

namespace game {

// The game's layer on a drivable road vehicle. Getting in, parking, fuel and the ground test
// come with the vehicles; the bootstrap and the missions already set these fields.
class VehicleProperties : public engine::Behaviour {
public:
    // Where the walking player is put (position and heading) on leaving the vehicle.
    engine::Ref<engine::Transform> TpsPosition;
    // Marker around a parked vehicle that the player may take.
    engine::Ref<engine::GameObject> ConeEffect;
    engine::Ref<engine::GameObject> Lights;
    engine::Ref<engine::Rigidbody> Rb;
    CarNames CurrentcarName = CarNames::Car1;
    engine::Ref<engine::GameObject> FireEffect;
    bool IsTank = false;
    bool IsDriver = false;
    engine::Ref<engine::GameObject> Driver;
    engine::Ref<engine::GameObject> AllAudioSource;
    bool TrafficVehicle = false;
    // Show an interstitial on getting in and out; off for the player's own vehicle.
    bool IsOnInterSitail = false;
    bool Grounded = false;
    float groundCheckDistance = 1.1f;
    engine::LayerMask LayerMask;
};

}  // namespace game
