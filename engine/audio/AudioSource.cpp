/*
 * Keeps the playback position of one clip and its overlapping one-shots as plain numbers; no sound
 * is produced here. Starting either one registers the source with the engine's AudioSystem and
 * logs the start, and that system then calls Advance to move the positions and end what has run
 * out. One pause flag covers the clip and the one-shots, while a starting frame kept for each
 * stops it from advancing in the frame it began.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Float lengths summed frame by frame land a hair short of the exact sum.
constexpr double kEndSlack = 1e-6;
}  // namespace

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }
void AudioSource::SetPitch(float pitch) { pitch_ = Mathf::Clamp(pitch, -3.f, 3.f); }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("Can not ") + what + " a disabled audio source (" + ToString() + ")");
    return false;
}

void AudioSource::StartClip(double delay) {
    Engine& engine = Engine::current();
    playing_ = true;
    paused_ = false;
    position_ = 0;
    delay_ = std::max(delay, 0.0);
    // Advance compares this with the frame it is given, so the delta of the starting frame is not
    // counted towards the clip or its delay.
    startFrame_ = engine.time().frameCount;
    auto& audio = engine.Service<AudioSystem>();
    audio.Register(this);
    audio.Record(*this, clip, false, effectiveVolume());
}

void AudioSource::Play() {
    if (!clip || !CanPlay("play")) return;
    StartClip(0);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip || !CanPlay("play")) return;
    StartClip(seconds);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("PlayOneShot was called with a null AudioClip (" + ToString() + ")");
        return;
    }
    if (!CanPlay("play")) return;
    Engine& engine = Engine::current();
    oneShots_.push_back({oneShot, volumeScale, 0.0, engine.time().frameCount});
    auto& audio = engine.Service<AudioSystem>();
    audio.Register(this);
    audio.Record(*this, oneShot, true, effectiveVolume() * volumeScale);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    delay_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
    double length = clip ? clip->length : 0;
    // The inner max keeps the upper bound from dropping below zero; without a clip the position
    // becomes 0.
    position_ = std::clamp(static_cast<double>(seconds), 0.0, std::max(length, 0.0));
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    float v = volume_;
    if (!ignoreListenerVolume)
        if (auto* audio = Engine::current().FindService<AudioSystem>()) v *= audio->listenerVolume();
    return v;
}

void AudioSource::OnEnable() {
    Engine::current().Service<AudioSystem>().Register(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* audio = Engine::current().FindService<AudioSystem>()) audio->Unregister(this);
}

void AudioSource::Advance(double seconds, std::uint64_t frame) {
    if (paused_ || seconds <= 0) return;
    // Only the size of the pitch counts: -2 moves the position forward as fast as 2, and 0 adds
    // nothing.
    const double step = seconds * std::fabs(pitch_);
    if (playing_ && startFrame_ != frame) {
        double run = step;
        if (delay_ > 0) {
            // The delay is in seconds of the clock, not of the clip.
            double used = std::min(delay_, seconds);
            delay_ -= used;
            // Only the time left after the delay moves the clip: with 0.05 s of delay left, a 0.1
            // s step and pitch 2, it advances 0.1 s.
            run = (seconds - used) * std::fabs(pitch_);
        }
        position_ += run;
        const double length = clip ? clip->length : 0;
        if (position_ + kEndSlack >= length) {
            // A looping clip of zero length takes neither branch, as fmod by zero gives NaN.
            if (loop && length > 0) {
                position_ = std::fmod(position_, length);
                // At 0.9999995 s of a 1 s clip the slack already counts as the end but fmod leaves
                // the value unchanged, so the wrap to the start is finished here.
                if (length - position_ <= kEndSlack) position_ = 0;
            } else if (!loop) {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    std::erase_if(oneShots_, [&](OneShot& shot) {
        if (shot.startFrame == frame) return false;
        shot.position += step;
        return shot.position + kEndSlack >= shot.clip->length;
    });
}

}  // namespace engine
