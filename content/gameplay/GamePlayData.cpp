/*
 * Turns gameplay JSON into a GamePlayData, or into no value and a logged error. The two loaders
 * only fetch the text, one from the embedded files and one from disk, and pass it to
 * ParseGamePlayData, where exceptions are caught. The code beneath it may therefore throw at any
 * point, and half-filled data never reaches a caller.
 */
#include "content/gameplay/GamePlayData.h"
#include "engine/io/JsonInput.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "content/EmbeddedFiles.h"
#include "content/gameplay/PoseJson.h"
#include "engine/log/Log.h"
#include "game/shared/EnumNames.h"

namespace content {

namespace {

using nlohmann::json;


// Enums are stored by name, so reordering one does not change what the data means. An unknown name
// throws and fails the whole load.
template <class E>
E ReadEnum(const json& j) {
    const std::string name = j.get<std::string>();
    if (auto value = game::EnumFromName<E>(name)) return *value;
    throw std::runtime_error("unknown name '" + name + "'");
}

// Keys read with at() are required, and those read with value() keep the given default when
// absent. A key that is present with the wrong type throws in both cases.
GamePlayData Parse(const json& j) {
    GamePlayData data;
    const json& ground = j.at("ground");
    data.groundCenter = ReadVector(ground.at("center"));
    data.groundSize = ReadVector(ground.at("size"));
    data.groundLayer = ground.value("layer", data.groundLayer);

    const json& character = j.at("character");
    data.walkSpeed = character.value("walkSpeed", data.walkSpeed);
    data.runSpeed = character.value("runSpeed", data.runSpeed);
    data.characterMass = character.value("mass", data.characterMass);
    data.capsuleRadius = character.value("capsuleRadius", data.capsuleRadius);
    data.capsuleHeight = character.value("capsuleHeight", data.capsuleHeight);
    data.defaultCharacter = j.value("defaultCharacter", 0);
    data.characterStart = ReadPose(j.at("characterStart"));
    // A character's position in this list is its id, so reordering the entries changes which
    // character an id means.
    for (const json& c : j.at("characters"))
        data.characters.push_back({c.at("name").get<std::string>(),
                                   ReadEnum<game::CarIdByName>(c.at("carId")),
                                   ReadPose(c.at("mannequin"))});

    const json& vehicle = j.at("vehicle");
    data.vehicleSize = ReadVector(vehicle.at("size"));
    data.vehicleMass = vehicle.value("mass", data.vehicleMass);
    data.editorSelectedVehicle = j.value("editorSelectedVehicle", 0);
    for (const json& v : j.at("garage")) {
        GarageVehicleSpec spec;
        spec.carId = ReadEnum<game::CarIdByName>(v.at("carId"));
        spec.carName = ReadEnum<game::CarNames>(v.at("carName"));
        // The pose is read from the garage entry itself, where its fields sit beside the car's
        // names.
        spec.parking = ReadPose(v);
        data.garage.push_back(spec);
    }
    // The key may be absent, in which case the empty array gives no passes. These entries carry no
    // pose, so parking keeps its initial value.
    for (const json& v : j.value("phoneVehicles", json::array())) {
        GarageVehicleSpec spec;
        spec.carId = ReadEnum<game::CarIdByName>(v.at("carId"));
        spec.carName = ReadEnum<game::CarNames>(v.at("carName"));
        data.phoneVehicles.push_back(spec);
    }

    data.playerSpawn = ReadPose(j.at("spawn").at("player"));
    data.carSpawn = ReadPose(j.at("spawn").at("car"));
    data.ownCarPoint = ReadPose(j.at("ownCarPoint"));
    for (const json& p : j.at("respawnPoints")) data.respawnPoints.push_back(ReadPose(p));
    data.carEffectScroll = j.value("carEffectScroll", 0.f);
    return data;
}

}  // namespace

std::optional<GamePlayData> ParseGamePlayData(std::string_view text, const std::string& origin) {
    try {
        json root;
        std::string parseError;
        // This parser reports failure through its return value; throwing its message brings it to
        // the same catch as a missing key.
        if (!engine::JsonInput::Parse(text, root, parseError)) throw std::runtime_error(parseError);
        return Parse(root);
    } catch (const std::exception& e) {
        engine::Log::Error("GamePlay data unreadable (" + origin + "): " + e.what());
        return std::nullopt;
    }
}

std::optional<GamePlayData> LoadGamePlayData() {
    auto text = EmbeddedFile(kGamePlayDataFile);
    if (!text) {
        engine::Log::Error(std::string("GamePlay data not built in: ") + kGamePlayDataFile);
        return std::nullopt;
    }
    return ParseGamePlayData(*text, kGamePlayDataFile);
}

std::optional<GamePlayData> LoadGamePlayData(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("GamePlay data not found: " + path);
        return std::nullopt;
    }
    // Reads the stream to its end. The extra parentheses around the first iterator keep the line
    // from being taken for a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseGamePlayData(text, path);
}

}  // namespace content
