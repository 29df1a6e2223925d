#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/gameplay/GamePlayData.h"

namespace content {

// One numbered level: pass its gates in order within the time; the last gate is the goal.
struct LevelSpec {
    std::string objective;
    float time = 60;
    int reward = 0;
    std::vector<engine::Vector3> gates;
};

// The three level sets (0 city, 1 snow, 2 desert), read from content/levels/data/Levels.json.
struct LevelData {
    Pose playerStart;
    Pose carStart;
    float gateRadius = 2;
    std::vector<std::vector<LevelSpec>> sets;

    // Level `level` (counted from 1) of set `mode`, or null.
    const LevelSpec* Find(int mode, int level) const;
    int Count(int mode) const;
};

inline constexpr const char* kLevelDataFile = "levels/data/Levels.json";

// The built-in data; empty (the reason logged) when it cannot be read.
const std::optional<LevelData>& Levels();
std::optional<LevelData> ParseLevelData(std::string_view text);

}  // namespace content
