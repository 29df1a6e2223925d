/*
 * Writes the mode label once at start, then reads the stored coins on each Update and rewrites the
 * coin label only when the number changes.
 */
#include "content/HudPresenter.h"

#include <string>

#include "game/progress/PrefsManager.h"

namespace content {

void HudPresenter::Start() {
    if (modeText) modeText->text = game::PrefsManager::GetGameMode();
    Refresh();
}

void HudPresenter::Update() {
    Refresh();
}

void HudPresenter::Refresh() {
    const int coins = game::PrefsManager::GetCoinsValue();
    // Without a label the count is not remembered, so one assigned later still gets written.
    if (shownCoins_ == coins || !coinsText) return;
    shownCoins_ = coins;
    coinsText->text = std::to_string(coins);
}

}  // namespace content
