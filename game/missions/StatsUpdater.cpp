/*
 * Writes freshly drawn random integers into the panel's texts and keeps none of them.
 */
#include "game/missions/StatsUpdater.h"

#include <string>

#include "engine/core/Engine.h"

namespace game {
namespace {

void Fill(engine::Text* text, int min, int maxExclusive) {
    // Drawn before the null check, so a missing text still uses up one random number.
    const int value = engine::Engine::current().random().Range(min, maxExclusive);
    if (text) text->text = std::to_string(value);
}

}  // namespace

void StatsUpdater::UpdateStats() {
    Fill(maxHpText, 50, 200);
    Fill(atkText, 10, 50);
    Fill(defText, 5, 40);
    Fill(elementMasterText, 1, 100);
    Fill(maxStaminaText, 50, 150);
}

}  // namespace game
