#pragma once
#include <string>
#include <vector>

#include "content/motorbike/MotorbikeTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace content {

// Template names.
inline constexpr const char* kMotorbikeSkidmarksTemplate = "VelomarkSkidmarks";
inline constexpr const char* kMotorbikeTireSmokeTemplate = "VelomarkTireSmoke";
inline constexpr const char* kMotorbikeRiderRagdollTemplate = "VelomarkRiderRagdoll";
inline constexpr const char* kMotorbikeRampTemplate = "MotorbikeRamp";
inline constexpr const char* kMotorbikeWallTemplate = "MotorbikeWall";
// A bike model's wreck is its name followed by this.
inline constexpr const char* kMotorbikeWreckSuffix = "Wreck";

// Registers every bike model of the tuning data (each under its model name, e.g.
// "VelomarkSuperDuke"), their wrecks, the rider ragdoll, the skid-mark and tire-smoke
// templates, the ramp and the wall.
void RegisterMotorbikeTemplates(engine::Engine& engine);

// What PlaceMotorbikes put into the scene.
struct MotorbikeScene {
    std::vector<engine::Ref<game::Velomark::VelomarkBikeController>> bikes;
    engine::Ref<engine::GameObject> track;
    engine::Ref<engine::GameObject> ramp;
    engine::Ref<engine::GameObject> wall;
};

struct MotorbikePlacementOptions {
    // A solid slab to ride on; off where the scene has its own ground.
    bool withTrack = true;
};

// Places the bikes of the tuning data parked on their wheels, the ramp and the wall into
// the active scene (templates must be registered).
MotorbikeScene PlaceMotorbikes(const MotorbikePlacementOptions& options = {});

// The gameplay bike camera rig: a camera driven by the virtual-camera brain, with the wind
// effect as its first child (the bikes' camera controllers take it from there).
engine::Transform* BuildBikeCamera(const std::string& name = "BikeCam");

// The bike side of getting on and off, as the vehicle hub does it: the controller, the ride's
// skid marks and smoke, the sounds, the crash ragdoll and the bike's camera rig.
void MountMotorbike(game::Velomark::VelomarkBikeController& bike);
void DismountMotorbike(game::Velomark::VelomarkBikeController& bike);

}  // namespace content
