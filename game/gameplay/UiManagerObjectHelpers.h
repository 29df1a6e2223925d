#pragma once
// Small lookups shared by the HUD's source files (one class split over several files).
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/menus/SoundManager.h"
#include "game/missions/MissionManger.h"
#include "game/missions/TimeController.h"

namespace game::hud {

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline engine::GameObject* MissionTimer() {
    TimeController* timer = TimeController::Instance;
    return timer ? timer->TimerObject.get() : nullptr;
}

inline void StopMissionTimer() {
    if (TimeController* timer = TimeController::Instance) timer->StopTimer();
}

inline MissionProperty* CurrentMission() {
    MissionManger* missions = MissionManger::Instance;
    return missions ? missions->currentProperty.get() : nullptr;
}

inline bool MissionRunning() {
    MissionManger* missions = MissionManger::Instance;
    return missions && missions->IsMissionTime;
}

inline void ClickSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->click);
}

// The music source's loop flag: cleared under a result jingle, set again when play resumes.
inline void SetMusicLoop(bool loop) {
    if (SoundManager* sound = SoundManager::Instance)
        if (engine::AudioSource* music = sound->musicSource()) music->loop = loop;
}

}  // namespace game::hud
