#include "game/analytics/Check_CurrentMan.h"

#include <string>

#include "game/gameplay/Logger.h"
#include "game/progress/PrefsManager.h"

namespace game {

void Check_CurrentMan::OnEnable() {
    CurrentChracterNum = PrefsManager::GetSelectedCharacter();
    for (auto& model : Characters)
        if (auto* go = model.get()) go->SetActive(false);

    engine::GameObject* selected = nullptr;
    if (CurrentChracterNum >= 0 && static_cast<std::size_t>(CurrentChracterNum) < Characters.size())
        selected = Characters[static_cast<std::size_t>(CurrentChracterNum)].get();
    CurrentcloneChracter = selected;
    if (!selected) {
        // A saved id from a build with more characters, or a model left unset in the scene.
        Logger::ShowLog(
            "Check_CurrentMan: no model for character " + std::to_string(CurrentChracterNum), true);
        return;
    }
    selected->SetActive(true);
}

}  // namespace game
