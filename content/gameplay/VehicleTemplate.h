#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/gameplay/GamePlayData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "packages/car/CarController.h"

namespace content {

// How a car physics controller sits on a vehicle's body. Positions are local to the
// vehicle's pivot.
struct CarRig {
    // Keys the saved fuel level.
    std::string vehicleName;
    float halfTrack = 0.9f;
    float halfBase = 1.5f;
    // Height of the wheels' centres at full compression. Low enough that the body's own box
    // clears the ground once the suspension carries it.
    float wheelY = 0.3f;
    float radius = 0.35f;
    float suspension = 0.2f;
    // The wheels' own layer; -1 keeps the vehicle's. The layer decides what the wheel rays see.
    int wheelLayer = -1;
    // Children of each wheel, in order: the first is its model; the boat shows the third,
    // its spray, while driven.
    std::vector<std::string> wheelChildren{"WheelModel"};
    bool useFuel = true;
    bool waterMode = false;
};

// The driver's body of a car with `bodyBox` as its body: checkpoints, mission finishes and
// the enemies a car runs over know a driven car by this "Player"-tagged box.
engine::GameObject* AddDriverBody(engine::GameObject& vehicle, const engine::BoxCollider& bodyBox);

// A parked car physics controller on `vehicle`: four wheel entries with their colliders
// (all disabled), the chassis, the camera settings and the minimap marker "MapMarker".
packages::CarController* AddCarController(engine::GameObject& vehicle, engine::Rigidbody& body,
                                          const CarRig& rig);

// A parked garage vehicle under `root`: a box body on the car physics controller with
// VehicleProperties, CarShadow and PlayerId; its children are the parked marker
// "ConeEffect" (drawn with `coneMaterial`), the exit point "TpsPosition" and the shadow
// plane "Shadow", and the walking player's handle volume "Carhandle" beside the driver's door.
void BuildGarageVehicle(engine::GameObject& root, const GarageVehicleSpec& spec,
                        const GamePlayData& data, const engine::MaterialPtr& coneMaterial);

// Names of the vehicles the phone delivers, in the order of GamePlayData::phoneVehicles.
std::string PhoneVehicleTemplate(const GarageVehicleSpec& spec);

// Registers one template per phone vehicle: a garage-style car marked as a rewarded car.
void RegisterPhoneVehicles(engine::Engine& engine, std::shared_ptr<const GamePlayData> data);

}  // namespace content
