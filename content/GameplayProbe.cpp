#include "content/GameplayProbe.h"

#include "game/progress/PrefsManager.h"
#include "game/shared/PlayerStatus.h"

namespace content {

std::vector<std::string> GameplayProbe::modeNames() {
    const auto& names = game::EnumNames<game::PlayerStatus>::names;
    return {names.begin(), names.end()};
}

std::optional<long long> GameplayProbe::coins() {
    return game::PrefsManager::GetCoinsValue();
}

std::vector<std::string> GameplayProbe::panels() {
    return {"HUD/PausePanel"};
}

}  // namespace content
