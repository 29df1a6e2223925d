/*
 * Records a finished level as soon as the panel is enabled, then lets its buttons choose the next
 * scene. The level mode selects which unlock counter is read and raised, while the current level
 * number is shared by the modes. Next raises that number before loading, replay keeps it, and home
 * loads the preceding scene. The buttons share LeaveScreen, which removes the stars and shows the
 * loading object.
 */
#include "game/missions/LevelCompleteScript.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/gameplay/Logger.h"
#include "game/menus/SoundManager.h"
#include "game/progress/PrefsManager.h"

namespace game {
namespace {

using Getter = std::int32_t (*)();
using Setter = void (*)(std::int32_t);

// Calls the getter at the moment of logging, so the same line before and after Unlock shows the
// old and the new counter.
std::string Line(const char* mode, Getter unlocked) {
    return std::string(mode) + std::to_string(PrefsManager::GetCurrentLevel()) + " " +
           std::to_string(unlocked());
}

// Only ever raises the counter, by one, when the finished level is at or past it.
void Unlock(Getter unlocked, Setter store) {
    const int counter = unlocked();
    // Finishing level 5 with the counter at 5 stores 6; replaying level 3 afterwards leaves 6
    // alone.
    if (PrefsManager::GetCurrentLevel() >= counter) store(counter + 1);
}

void ClickSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->click);
}

void ReloadActive() {
    engine::Engine& e = engine::Engine::current();
    e.LoadScene(e.activeScene().buildIndex);
}

void LoadMenu() {
    engine::Engine& e = engine::Engine::current();
    // Relies on build order: the menu has to stand directly before the active scene.
    e.LoadScene(e.activeScene().buildIndex - 1);
}

}  // namespace

void LevelCompleteScript::OnEnable() {
    // Level 45 still offers Next; from 46 on the button is hidden.
    if (PrefsManager::GetCurrentLevel() > kLastLevelWithNext && nextbutton) nextbutton->SetActive(false);
    if (engine::AudioSource* source = audio) engine::Destroy(source);
    if (engine::Text* text = allcoin) text->text = std::to_string(PrefsManager::GetCoinsValue());
    // A mode other than 0, 1 or 2 unlocks nothing, but the sounds below still change.
    switch (PrefsManager::GetLevelMode()) {
        case 0:
            Logger::ShowLog(Line("FirstMode", &PrefsManager::GetLevelLocking));
            Unlock(&PrefsManager::GetLevelLocking, &PrefsManager::SetLevelLocking);
            Logger::ShowLog(Line("FirstMode", &PrefsManager::GetLevelLocking));
            break;
        case 1:
            Logger::ShowLog(Line("SnowMode", &PrefsManager::GetSnowLevelLocking));
            Unlock(&PrefsManager::GetSnowLevelLocking, &PrefsManager::SetSnowLevelLocking);
            Logger::ShowLog(Line("SnowMode", &PrefsManager::GetSnowLevelLocking));
            break;
        case 2:
            Logger::ShowLog(Line("ThirdMode", &PrefsManager::GetDesertLevelLocking));
            Unlock(&PrefsManager::GetDesertLevelLocking, &PrefsManager::SetDesertLevelLocking);
            break;
        default:
            break;
    }
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayAudio(sound->LevelComplete);
        sound->OffPlayTimmerSound();
    }
}

void LevelCompleteScript::LeaveScreen() {
    if (engine::GameObject* stars = starobj) engine::Destroy(stars);
    if (LOADING) LOADING->SetActive(true);
}

void LevelCompleteScript::NextButtonEvent() {
    LeaveScreen();
    PrefsManager::SetCurrentLevel(PrefsManager::GetCurrentLevel() + 1);
    gameObject()->SetActive(false);
    // Tests the number already raised: in mode 1, finishing level 36 gives 37, so the player goes
    // to the menu with mode selection requested instead of into another level.
    if (PrefsManager::GetLevelMode() == 1 && PrefsManager::GetCurrentLevel() == kSnowModeEnd) {
        PrefsManager::SetComeForModeSelection(1);
        LoadMenu();
    } else {
        ReloadActive();
    }
    ClickSound();
    engine::Time::SetTimeScale(1);
}

void LevelCompleteScript::ReplayButtonEvent() {
    LeaveScreen();
    PrefsManager::SetCurrentLevel(PrefsManager::GetCurrentLevel());
    gameObject()->SetActive(false);
    ReloadActive();
    ClickSound();
    engine::Time::SetTimeScale(1);
}

void LevelCompleteScript::RedirectHome() {
    // Time scale is set back to 1 on every way out of the panel, so the next scene does not
    // inherit a changed one.
    engine::Time::SetTimeScale(1);
    LeaveScreen();
    LoadMenu();
    ClickSound();
}

}  // namespace game
