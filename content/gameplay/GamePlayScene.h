#pragma once
#include <string>

#include "content/gameplay/GamePlayData.h"
#include "engine/core/Engine.h"

namespace content {

inline constexpr const char* kGamePlayScene = "GamePlay";
inline constexpr int kGamePlayBuildIndex = 2;

// Registers the "GamePlay" scene (build index 2) built from the built-in data, or from the
// data file at `dataPath` when one is given, and the HUD template. Without readable data the
// scene still registers and builds empty.
void RegisterGamePlay(engine::Engine& engine, const std::string& dataPath = "");

// Builds the gameplay scene into the scene being loaded. Roots: "Ground", "AnalyticsManager",
// "GameManager", "MissionManger", "SpawnPoints" (PlayerSpawn, CarSpawn, OwnCarPoint),
// "RespawnPoints", "HUD", "Characters", "Mannequins", "AllCars" (the garage vehicles, parked and
// hidden), "Companion", "FreeMode", "MissionLine", "VehicleCameraRig" and, last so that everything
// it reaches exists when it wakes, "LevelManager".
void BuildGamePlayScene(const GamePlayData& data);

}  // namespace content
