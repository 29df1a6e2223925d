/*
 * Turns the level JSON into LevelData and answers lookups in it. Levels() fetches the embedded
 * text once, hands it to ParseLevelData and keeps the result; Find and Count then index into the
 * sets with range checks, so a saved mode or level number outside the data gives null or 0.
 */
#include "content/levels/LevelData.h"

#include <nlohmann/json.hpp>

#include "content/EmbeddedFiles.h"
#include "content/gameplay/PoseJson.h"
#include "engine/io/JsonInput.h"
#include "engine/log/Log.h"

namespace content {

namespace {

using nlohmann::json;

}  // namespace

// The pointer leads into this object's own vectors, so it is valid only while they live unchanged.
// Find(0, 1) gives sets[0][0]; level 0 gives null.
const LevelSpec* LevelData::Find(int mode, int level) const {
    if (mode < 0 || mode >= static_cast<int>(sets.size())) return nullptr;
    const auto& set = sets[static_cast<std::size_t>(mode)];
    if (level < 1 || level > static_cast<int>(set.size())) return nullptr;
    return &set[static_cast<std::size_t>(level - 1)];
}

int LevelData::Count(int mode) const {
    if (mode < 0 || mode >= static_cast<int>(sets.size())) return 0;
    return static_cast<int>(sets[static_cast<std::size_t>(mode)].size());
}

// All or nothing: a missing key, a wrong type or a level that breaks the rules below throws, and
// the one handler logs it and drops the whole data.
std::optional<LevelData> ParseLevelData(std::string_view text) {
    try {
        const json j = json::parse(text);
        LevelData data;
        data.playerStart = ReadPose(j.at("start").at("player"));
        data.carStart = ReadPose(j.at("start").at("car"));
        // Optional in the JSON; without it the default from LevelData stays.
        data.gateRadius = j.value("gateRadius", data.gateRadius);
        for (const json& set : j.at("sets")) {
            std::vector<LevelSpec> levels;
            for (const json& l : set.at("levels")) {
                LevelSpec spec;
                spec.objective = l.at("objective").get<std::string>();
                spec.time = l.at("time").get<float>();
                spec.reward = engine::JsonInput::IntOf(l.at("reward"));
                for (const json& g : l.at("gates")) spec.gates.push_back(ReadVector(g));
                // LevelGoal ends a level on its last gate and fails it when the clock reaches 0,
                // so a level without gates or time could not be played.
                if (spec.gates.empty() || !(spec.time > 0) || spec.reward < 0)
                    throw std::runtime_error("a level needs gates, a time above 0 and a reward of 0 or more");
                levels.push_back(std::move(spec));
            }
            data.sets.push_back(std::move(levels));
        }
        return data;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("level data: ") + e.what());
        return std::nullopt;
    }
}

const std::optional<LevelData>& Levels() {
    // Runs on the first call only. A failure is kept as well, so it is logged once and not tried
    // again.
    static const std::optional<LevelData> data = [] {
        auto text = EmbeddedFile(kLevelDataFile);
        if (!text) {
            engine::Log::Error(std::string("level data: ") + kLevelDataFile + " is not built in");
            return std::optional<LevelData>{};
        }
        return ParseLevelData(*text);
    }();
    return data;
}

}  // namespace content
