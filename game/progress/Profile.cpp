/*
 * Restores the saved player name at start and, on saving, stores the typed text, updates the
 * labels, sets the profile flag and closes the garage's panel.
 */
#include "game/progress/Profile.h"

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/PrefsManager.h"

#include "game/menus/PlayerSelection.h"

namespace game {

void Profile::Start() {
    // With no saved entry, the input field and labels keep the text they already have.
    if (!engine::PlayerPrefs::HasKey(NAME_KEY)) return;
    savedName = engine::PlayerPrefs::GetString(NAME_KEY);
    if (nameInputField) nameInputField->SetText(savedName);
    ShowName(savedName);
}

void Profile::SaveName() {
    if (!nameInputField) return;
    const std::string name = nameInputField->text();
    engine::PlayerPrefs::SetString(NAME_KEY, name);
    engine::PlayerPrefs::Save();
    ShowName(name);
    PrefsManager::SetProfile(1);
    // The name is already stored, so a missing garage only skips closing the panel.
    if (PlayerSelection* garage = PlayerSelection::instance)
        if (engine::GameObject* panel = garage->Profile) panel->SetActive(false);
}

void Profile::ShowName(const std::string& name) {
    for (const auto& label : textsToUpdate)
        if (label) label->text = name;
}

}  // namespace game
