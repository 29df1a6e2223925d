#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/gameplay/GamePlayData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "game/gameplay/GameManager.h"

namespace content {

inline constexpr const char* kTrafficDataFile = "traffic/data/Traffic.json";

struct TrafficTemplateSpec {
    game::CarNames carName = game::CarNames::T_Car1;
    game::CarIdByName carId = game::CarIdByName::T_MehranCar;
    engine::Vector3 size{1.9f, 1.5f, 4.4f};
    float mass = 1200;
    float speed = 10;
};

struct TrafficRoadSpec {
    std::string name;
    bool closed = false;
    // Corners are cut this far from each bend, so cars turn in two easy halves.
    float corner = 0;
    // The road's centre line on the ground (x, z).
    std::vector<engine::Vector3> points;
};

// The city's road traffic, as read from content/traffic/data/Traffic.json.
struct TrafficData {
    int poolSize = 16;
    std::uint64_t seed = 1;
    float spawnRadius = 120;
    float minSpawnDistance = 30;
    float hiddenDistance = 80;
    float viewHalfAngle = 60;
    float recycleDistance = 160;
    float spacing = 12;
    float joinDistance = 5;
    float laneOffset = 3;
    std::vector<TrafficRoadSpec> roads;
    std::vector<engine::Vector3> deadEnd;
    std::vector<std::pair<std::string, engine::Vector3>> markers;
    std::vector<TrafficTemplateSpec> templates;
    Pose tank;
    engine::Vector3 tankSize{3.4f, 2.2f, 6.5f};
    float tankMass = 20000;
    int tankRoadWheels = 5;
    Pose camberZone;
    engine::Vector3 camberZoneSize{8, 4, 10};
};

// Empty (and the reason logged) when the text is malformed.
std::optional<TrafficData> ParseTrafficData(std::string_view text, std::string_view origin);

// The two one-way lanes of a road: the first runs along the points on their right-hand
// side, the second back the other way on the other side, `offset` from the centre line.
std::vector<std::vector<engine::Vector3>> LanesOf(const TrafficRoadSpec& road, float offset);

// Registers one template per traffic car model ("T_Bus", "T_Car1" ... "T_Car6"): the light
// traffic form driven by the traffic package, and the full drivable form with its driver
// rig, one driver model per character of `data`.
void RegisterTrafficTemplates(engine::Engine& engine, const GamePlayData& data);

// Lays out the roads, the traffic root "TrafficCars" and the spawner that keeps it filled
// around the hub's TrafficSpawn, the parked tank under `allCars` and the camber zone.
void PlaceTraffic(game::GameManager& manager, engine::GameObject& allCars, const GamePlayData& data,
                  const engine::MaterialPtr& coneMaterial);

}  // namespace content
