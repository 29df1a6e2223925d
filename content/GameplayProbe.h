#pragma once
#include "app/GameProbe.h"

namespace content {

// The runner's view of the game. Only what exists is answered: the saved coins, the mode
// names and the HUD panels; there is no game manager, walker or vehicle yet.
class GameplayProbe : public app::GameProbe {
public:
    std::vector<std::string> modeNames() override;
    std::optional<long long> coins() override;
    std::vector<std::string> panels() override;
};

}  // namespace content
