#include "game/progress/Profile.h"

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/progress/PrefsManager.h"

#if __has_include("game/menus/PlayerSelection.h")
#include "game/menus/PlayerSelection.h"
#define CITYDRIVE_HAS_GARAGE 1
#endif

namespace game {

namespace {

// The garage owns the profile panel; the menu scene is the only one that has a garage, and
// outside it there is nothing to hide.
template <class Garage>
void HideGarageProfilePanel() {
    if constexpr (requires { Garage::instance; }) {
        Garage* garage = Garage::instance;
        if (!garage) return;
        if constexpr (requires { static_cast<engine::GameObject*>(garage->Profile); }) {
            if (engine::GameObject* panel = garage->Profile) panel->SetActive(false);
        }
    }
}

}  // namespace

void Profile::Start() {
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
#ifdef CITYDRIVE_HAS_GARAGE
    HideGarageProfilePanel<PlayerSelection>();
#endif
}

void Profile::ShowName(const std::string& name) {
    for (const auto& label : textsToUpdate)
        if (label) label->text = name;
}

}  // namespace game
