#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/GameProbe.h"
#include "engine/math/Vector3.h"

namespace content {

// Watches the world for the timeline between frames: the skybox the weather set and each
// lightning flash, the companion's species and its fetches, and the walking character's jumps
// to a teleport point.
class WorldNotes {
public:
    // A walking character moving farther than this in one frame was teleported.
    static constexpr float kTeleportMetres = 10;

    void Observe();
    std::vector<GameProbe::GameNote> Take();

private:
    std::vector<GameProbe::GameNote> notes_;
    std::optional<std::string> skybox_;
    std::optional<int> species_;
    bool fetching_ = false;
    bool flashing_ = false;
    std::optional<engine::Vector3> walker_;
};

}  // namespace content
