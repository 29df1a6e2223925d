/*
 * Plays music and effects through two sources that hold one clip each, so a new clip replaces the
 * one before it. A missing source makes a call do nothing on that source.
 */
#include "game/menus/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"

namespace game {

void SoundManager::Awake() {
    if (SoundManager* first = Instance; first && first != this) {
        // A duplicate leaves before the wipe below, so returning to a scene cannot erase progress
        // again.
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (isDeletePrefs) engine::PlayerPrefs::DeleteAll();
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the survivor.
    if (Instance.get() == this) Instance = nullptr;
}

engine::AudioSource* SoundManager::musicSource() const {
    return GetComponent<engine::AudioSource>();
}

engine::AudioSource* SoundManager::effectsSource() const {
    engine::GameObject* child = resource;
    return child ? child->GetComponent<engine::AudioSource>() : nullptr;
}

void SoundManager::PlayAudio(const engine::AudioClipPtr& clip) {
    if (engine::AudioSource* music = musicSource()) {
        music->clip = clip;
        music->Play();
    }
}

void SoundManager::PlayOneShotSounds(const engine::AudioClipPtr& clip) {
    if (engine::AudioSource* effects = effectsSource()) {
        effects->clip = clip;
        effects->Play();
    }
}

void SoundManager::PlayOneShotSoundsFail(const engine::AudioClipPtr& clip) {
    PlayOneShotSounds(clip);
    if (engine::AudioSource* music = musicSource()) music->Stop();
}

// Leaves the effects source looping at half volume, so OffPlayTimmerSound has to follow or later
// effects would do the same. That call does not restart the music stopped here.
void SoundManager::PlayTimmerSound() {
    if (engine::AudioSource* effects = effectsSource()) {
        effects->clip = timer;
        effects->Play();
        effects->SetVolume(kTimerVolume);
        effects->loop = true;
    }
    if (engine::AudioSource* music = musicSource()) music->Stop();
}

void SoundManager::OffPlayTimmerSound() {
    if (engine::AudioSource* effects = effectsSource()) {
        effects->loop = false;
        effects->SetVolume(1);
        effects->Stop();
    }
}

}  // namespace game
