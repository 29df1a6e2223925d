#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GameProbe.h"
#include "engine/core/Engine.h"

namespace content {

struct SceneDefinition {
    std::string name;
    int buildIndex = 0;
    engine::Engine::SceneBuilder build;
};

// Everything the runner needs from the game: its scenes, its probe and the play-through
// run when no scenario is named.
struct GameContent {
    std::vector<SceneDefinition> scenes;
    // Runs once on a new engine, after `scenes` are registered: templates, services, and
    // scenes registered with the engine directly (`load` finds those too).
    std::function<void(engine::Engine&)> setUp;
    // Null, or no probe: the game pieces the probe answers for do not exist yet.
    std::function<std::unique_ptr<GameProbe>(engine::Engine&)> makeProbe;
    std::string defaultScenario;
    std::string defaultScenarioName = "default.scn";
};

}  // namespace content
