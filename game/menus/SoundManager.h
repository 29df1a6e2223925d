#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The one sound player of the whole run: music on the source of its own object, short
// effects and the countdown tick on the source of its `resource` child. The first one
// created survives every scene load; any later one removes itself.
class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> Instance;

private:
    int adsCounter = 0;

public:
    engine::Ref<engine::GameObject> resource;
    engine::AudioClipPtr BgSound;
    engine::AudioClipPtr menuSound;
    engine::AudioClipPtr click;
    engine::AudioClipPtr LevelComplete;
    engine::AudioClipPtr levelFail;
    engine::AudioClipPtr timer;
    // A development switch: wipes the saved progress when the sound manager is created.
    bool isDeletePrefs = false;

    static constexpr float kTimerVolume = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    void PlayAudio(const engine::AudioClipPtr& clip);
    void PlayOneShotSounds(const engine::AudioClipPtr& clip);
    // An effect that also silences the music (the failure jingle).
    void PlayOneShotSoundsFail(const engine::AudioClipPtr& clip);
    void PlayTimmerSound();
    void OffPlayTimmerSound();

    // The music source (on this object) and the effects source (on `resource`).
    engine::AudioSource* musicSource() const;
    engine::AudioSource* effectsSource() const;
};

}  // namespace game
