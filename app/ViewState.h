#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// What the page shows beside the world: the run's figures, filled in by the server.
struct ViewStatus {
    double simulated = 0;
    unsigned long long frame = 0;
    std::string scene;
    std::optional<std::string> mode;
    double timeScale = 1;
    double speed = 1;
    bool paused = false;
    bool scenarioRunning = false;
    double frameMsP50 = 0;
    double frameMsMax = 0;
};

// The engine's scene as the browser page draws it: the world as solid shapes (every active
// collider and wheel, with its object's pose), the active camera, and the UI of every enabled
// canvas as widgets. `Full` describes it from nothing; `Delta` only what changed since the
// last message, so the stream stays small while the world is mostly still.
//
// Main thread only, between frames.
class ViewState {
public:
    nlohmann::json Full(engine::Engine& engine, const ViewStatus& status);
    nlohmann::json Delta(engine::Engine& engine, const ViewStatus& status);

private:
    struct Shape {
        nlohmann::json form;  // kind and dimensions; a change re-adds the shape
        nlohmann::json pose;  // position, rotation and scale
    };
    using Shapes = std::map<std::string, Shape>;

    Shapes CollectShapes(engine::Engine& engine) const;
    nlohmann::json Message(engine::Engine& engine, const ViewStatus& status, bool full);

    Shapes shapes_;
    std::string camera_;
    std::string ui_;
    std::string scene_;
};

// The scene's UI as the page lays it out: one group per panel below each enabled canvas,
// each with its active buttons, hold buttons, texts and filled images, by object path.
nlohmann::json CollectUi(engine::Engine& engine);

// The camera the player looks through: the enabled perspective camera of the highest
// depth (the main camera among equals). Null when there is none.
nlohmann::json CollectCamera(engine::Engine& engine);

}  // namespace app
