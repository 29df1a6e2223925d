#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/shared/CarIdByName.h"
#include "game/shared/CarNames.h"

namespace content {

// Where things stand in the gameplay scene and how many there are, as read from
// content/gameplay/data/GamePlay.json.
struct Pose {
    engine::Vector3 position;
    float yaw = 0;  // degrees about world up
    engine::Quaternion rotation() const { return engine::Quaternion::Euler(0, yaw, 0); }
};

struct CharacterSpec {
    std::string name;
    game::CarIdByName carId = game::CarIdByName::Gangster_Character;
    Pose mannequin;
};

struct GarageVehicleSpec {
    game::CarIdByName carId = game::CarIdByName::Porsche911;
    game::CarNames carName = game::CarNames::Car1;
    Pose parking;
};

struct GamePlayData {
    engine::Vector3 groundCenter{0, -0.5f, 0};
    engine::Vector3 groundSize{600, 1, 600};
    int groundLayer = 9;

    float walkSpeed = 2.5f;
    float runSpeed = 5.5f;
    float characterMass = 70;
    float capsuleRadius = 0.35f;
    float capsuleHeight = 1.8f;
    // The scene's own character before the bootstrap swaps in the saved one.
    int defaultCharacter = 0;
    Pose characterStart;
    // Indexed by character id.
    std::vector<CharacterSpec> characters;

    engine::Vector3 vehicleSize{2, 1.4f, 4.5f};
    float vehicleMass = 1200;
    // The own vehicle outside open world.
    int editorSelectedVehicle = 0;
    // In the garage's order.
    std::vector<GarageVehicleSpec> garage;
    // What the phone can deliver, indexed by the saved "CarMobile" choice (parking unused).
    std::vector<GarageVehicleSpec> phoneVehicles;

    Pose playerSpawn;
    Pose carSpawn;
    Pose ownCarPoint;
    std::vector<Pose> respawnPoints;

    float carEffectScroll = 0;
};

// The data file shipped with the sources.
inline constexpr const char* kGamePlayDataFile = "gameplay/data/GamePlay.json";

// The data built into the program from content/gameplay/data/GamePlay.json.
std::optional<GamePlayData> LoadGamePlayData();
// Empty (and the reason logged) when the file is missing or malformed.
std::optional<GamePlayData> LoadGamePlayData(const std::string& path);
// As LoadGamePlayData(path), from text; `origin` names it in the log.
std::optional<GamePlayData> ParseGamePlayData(std::string_view text, const std::string& origin);

}  // namespace content
