#include "game/menus/CoinBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/progress/PrefsManager.h"

namespace game {

void CoinBar::Awake() {
    cointext = gameObject()->GetComponent<engine::Text>();
    Show();
}

void CoinBar::LateUpdate() {
    // Real time: the label must also follow the balance behind a panel that stops the game.
    timeCheck -= engine::Time::unscaledDeltaTime();
    if (timeCheck <= 0) {
        timeCheck = kRefreshSeconds;
        Show();
    }
}

void CoinBar::Show() {
    if (engine::Text* text = cointext) text->text = std::to_string(PrefsManager::GetCoinsValue());
}

}  // namespace game
