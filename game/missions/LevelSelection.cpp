/*
 * Switches the menu between its mode panel, the level-button panels and the loading screen.
 * Enabling it shows the mode panel and refreshes the locks from saved progress. A challenge choice
 * passes a lock check, is saved through PrefsManager and opens its level panel. Free mode runs a
 * task that starts loading the open world and shows an interstitial a few seconds later.
 */
#include "game/missions/LevelSelection.h"

#include "game/ad_mediation/InterstitialPattern.h"
#include "game/gameplay/Logger.h"
#include "game/menus/SoundManager.h"
#include "game/progress/PrefsManager.h"
#include "engine/ui/Button.h"
#include "packages/sceneloader/SceneLoader.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go) object->SetActive(shown);
}

// A mode button shows its lock overlay and takes no taps while its set is closed.
void ShowModeLock(const engine::Ref<engine::GameObject>& button, bool open) {
    engine::GameObject* go = button;
    if (!go) return;
    if (go->transform()->childCount() > 0) go->transform()->GetChild(0)->gameObject()->SetActive(!open);
    if (auto* b = go->GetComponent<engine::Button>()) b->interactable = open;
}

}  // namespace

// The comparison is strict: a stored value of 10 keeps set 2 closed and 11 opens it, while set 1
// needs 21. A number outside 0 to 2 counts as closed.
bool LevelSelection::ModeOpen(int mode) {
    switch (mode) {
        case 0:
            return true;
        case 1:
            return PrefsManager::GetLevelLocking() > kSnowAfter;
        case 2:
            return PrefsManager::GetLevelLocking() > kDesertAfter;
        default:
            return false;
    }
}

void LevelSelection::OnEnable() {
    SetShown(Modes, true);
    HideLevelPanels();
    UnlockModes();
}

void LevelSelection::HideLevelPanels() {
    for (const auto& panel : Levels) SetShown(panel, false);
}

void LevelSelection::ClickSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->click);
}

void LevelSelection::FreeMode() {
    ClickSound();
    LoadGameNow();
}

void LevelSelection::LoadGameNow() {
    StartTask(LoadOpenWorld());
}

engine::Routine LevelSelection::LoadOpenWorld() {
    // Requested before anything else, so the ad has the whole wait below to arrive before
    // ShowInter asks for it.
    LoadInter();
    SetShown(Modes, false);
    PrefsManager::SetGameMode("free");
    SetShown(loading, true);
    engine::GameObject* screen = loading;
    auto* loader = screen ? screen->GetComponentInChildren<packages::SceneLoader>(true) : nullptr;
    if (!loader || !loader->LoadLevel("GamePlay")) {
        // Nothing loads: the player keeps a usable mode panel.
        if (!loader) Logger::ShowLog("No scene loader under the loading screen", true);
        SetShown(loading, false);
        SetShown(Modes, true);
        co_return;
    }
    auto wait = engine::Delay(kOpenWorldAdDelayMs);
    co_await wait;
    ShowInter("OpenWorld");
}

void LevelSelection::ChallangeMode(int modselect) {
    ClickSound();
    if (modselect < 0 || modselect > 2) return;
    // Checked here as well, because ShowModeLock does nothing for a button that is not set, and
    // ModeSelected itself checks no lock.
    if (!ModeOpen(modselect)) {
        Logger::ShowLog("Level set " + std::to_string(modselect) + " is still locked");
        return;
    }
    ModeSelected(modselect);
}

void LevelSelection::ModeSelected(int modselect) {
    ClickSound();
    SetShown(Modes, false);
    PrefsManager::SetGameMode("challange");
    PrefsManager::SetLevelMode(modselect);
    HideLevelPanels();
    // The panel list may be shorter than the range of set numbers: with two panels, set 2 ends in
    // the log message.
    if (modselect >= 0 && modselect < static_cast<int>(Levels.size()))
        SetShown(Levels[static_cast<std::size_t>(modselect)], true);
    else
        Logger::ShowLog("No level panel for level set " + std::to_string(modselect), true);
}

void LevelSelection::UnlockModes() {
    ShowModeLock(Desertmode, ModeOpen(2));
    ShowModeLock(snowmode, ModeOpen(1));
}

void LevelSelection::ShowInter(std::string_view Placement) {
    InterstitialPattern::Show(*this, Placement);
}

void LevelSelection::LoadInter() {
    InterstitialPattern::Load();
}

}  // namespace game
