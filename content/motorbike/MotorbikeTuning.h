#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/motorbike/BikeConfiguration.h"
#include "game/shared/CarIdByName.h"

namespace content {

// Where a bike model's parts sit, in its own frame (+Z forward, the wheel mounts at
// mountHeight above the bike's origin).
struct MotorbikeLayout {
    float wheelbase = 1.45f;
    float mountHeight = 0.2f;
    float bodyRadius = 0.28f;
    float bodyLength = 1.6f;
    // Nose up is negative, as a pitch about +X.
    float bodyPitch = -12;
    // Body collider centre above the mounts.
    float bodyHeight = 0.45f;
};

struct MotorbikeCameraTuning {
    float speedThresholdForShake = 50;
    float minFOV = 60;
    float maxFOV = 80;
};

// One bike model as the data file gives it; anything the file leaves out keeps the
// controller's defaults.
struct MotorbikeModel {
    std::string name;
    game::CarIdByName carId = game::CarIdByName::Bike_Super_Duke_R;
    float mass = 200;
    MotorbikeLayout layout;
    game::Velomark::BikeGeometry geometry;
    game::Velomark::BikeSuspension suspension;
    game::Velomark::BikeSettings settings;
    float minPitch = 0.5f;
    float maxPitch = 2;
    std::vector<int> gearSpeeds{40, 80, 120, 160, 220};
    MotorbikeCameraTuning camera;
};

struct MotorbikePlacement {
    std::string model;
    engine::Vector3 position;
    float yaw = 0;
};

struct MotorbikeTrack {
    engine::Vector3 trackCenter{0, -0.5f, 40};
    engine::Vector3 trackSize{40, 1, 140};
    std::vector<MotorbikePlacement> bikes;
    // The ramp rises along +Z from `rampStart` (the middle of its foot).
    engine::Vector3 rampStart{0, 0, 12};
    float rampWidth = 6;
    float rampLength = 12;
    float rampHeight = 2.5f;
    engine::Vector3 wallCenter{0, 1.5f, 75};
    engine::Vector3 wallSize{10, 3, 0.6f};
};

struct MotorbikeTuning {
    std::vector<MotorbikeModel> models;
    MotorbikeTrack track;

    const MotorbikeModel* Find(const std::string& name) const;
};

// The tuning from content/motorbike/data/motorbikes.json; when the file cannot be read,
// a warning and the two built-in models.
const MotorbikeTuning& LoadMotorbikeTuning();
// Parses tuning text; unknown keys are ignored, a malformed text gives the built-in models.
MotorbikeTuning ParseMotorbikeTuning(const std::string& json);
inline constexpr const char* kMotorbikeTuningFile = "motorbike/data/motorbikes.json";

}  // namespace content
