/*
 * Keeps each character's count of watched videos in one static map keyed by characterID, so a card
 * rebuilt with its screen can pick its count up again.
 */
#include "game/menus/CharacterCard.h"

#include <map>

namespace game {

namespace {

std::map<int, int>& RunProgress() {
    static std::map<int, int> progress;
    return progress;
}

void Show(const engine::Ref<engine::GameObject>& image, bool shown) {
    if (engine::GameObject* go = image) go->SetActive(shown);
}

}  // namespace

void CharacterCard::RestoreRunProgress() {
    currentAd = 0;
    // Looked up with find, so merely showing a card adds no entry.
    const auto found = RunProgress().find(characterID);
    if (found != RunProgress().end()) currentAd = found->second;
}

void CharacterCard::SetLocked(bool isLocked) { Show(lockImage, isLocked); }

void CharacterCard::SetSelected(bool isSelected) { Show(highlightBorder, isSelected); }

bool CharacterCard::AddAd() {
    ++currentAd;
    // Written on every video, because currentAd is lost with the card.
    RunProgress()[characterID] = currentAd;
    return currentAd >= target();
}

void CharacterCard::ResetAds() {
    currentAd = 0;
    RunProgress().erase(characterID);
}

void CharacterCard::ClearRunProgress() { RunProgress().clear(); }

}  // namespace game
