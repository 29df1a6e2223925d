#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/shared/CarNames.h"
#include "game/vehicles/BrakeEmissionController.h"
#include "packages/weapons/WeaponLauncher.h"

namespace game {

// The game's layer on a drivable road vehicle: turns a parked vehicle into a driven one and
// back, keeps a ground test while driven, and collects coins and ramp falls on the way. The
// hub decides when the player gets in or out; this only carries it out.
class VehicleProperties : public engine::Behaviour {
public:
    static constexpr int kCoinReward = 10;
    static constexpr double kCoinReturnSeconds = 5;

    // Where the walking player is put (position and heading) on leaving the vehicle.
    engine::Ref<engine::Transform> TpsPosition;
    // Marker around a parked vehicle that the player may take.
    engine::Ref<engine::GameObject> ConeEffect;
    engine::Ref<engine::GameObject> Lights;
    engine::Ref<engine::Rigidbody> Rb;
    CarNames CurrentcarName = CarNames::Car1;
    // Armed vehicles only; disabled until driven.
    engine::Ref<packages::WeaponLauncher> _WeaponLauncher;
    engine::Ref<engine::GameObject> FireEffect;
    // Brake lights; on only while driven.
    engine::Ref<BrakeEmissionController> EmissionController;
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

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void VehicleReadyForDrive();
    void GetOutVehicle();
    void HighForceBrake();
    void ShowInter(std::string_view Placement);
    void LoadInter();
    engine::Routine CheckisGrounded();

private:
    void Starteni();
    bool IsTakenOverTraffic() const;
    void SetTrafficForm(bool traffic);
    void ReportDrive();
    void TestGround();
    engine::Routine Creation();
    engine::Routine Park();
    engine::Routine CollectCoin(engine::Ref<engine::GameObject> coin);
    void FallFromRamp(engine::Collider& other);
};

}  // namespace game
