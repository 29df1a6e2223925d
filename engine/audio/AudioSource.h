#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// A sound emitter. Playing is tracked in the engine's scaled time: a clip that does not
// loop stops once its length divided by the pitch has passed, counted from the frame after
// the one it started in (a clip started during frame N ends on the first frame whose clock
// reaches start + length). One-shots play beside the clip, never loop and end the same way.
class AudioSource : public Component {
public:
    // Room for a couple of overlapping one-shots, so a source's first ones in play (a horn,
    // a click) allocate nothing.
    AudioSource() { oneShots_.reserve(2); }

    AudioClipPtr clip;
    bool loop = false;
    // Plays the clip each time the source becomes enabled on an active object.
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    float spatialBlend = 0;
    int priority = 128;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();

    // The clip or a one-shot is playing (a paused source is not).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the clip, seconds.
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    // What a listener would hear at full clip level: volume, mute and the global volume.
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        AudioClipPtr clip;
        float volumeScale;
        double position;
        std::uint64_t startFrame;
    };
    void Advance(double seconds, std::uint64_t frame);
    bool CanPlay(const char* what) const;
    void StartClip(double delay);

    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    double delay_ = 0;
    std::uint64_t startFrame_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
