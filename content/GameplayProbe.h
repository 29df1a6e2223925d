#pragma once
#include "app/GameProbe.h"

namespace content {

// The runner's view of the game: the player's mode from the game manager, the active walking
// character and its own controls, the saved coins and the HUD's panels. Vehicles answer once
// the player can drive them.
class GameplayProbe : public app::GameProbe {
public:
    std::optional<std::string> currentMode() override;
    std::vector<std::string> modeNames() override;
    engine::Transform* walker() override;
    void WalkTowards(const engine::Vector3& target) override;
    void StopWalking() override;
    std::optional<long long> coins() override;
    std::vector<std::string> panels() override;
};

}  // namespace content
