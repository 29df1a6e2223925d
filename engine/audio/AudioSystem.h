#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// One start of a sound, kept for tests and the run trace. By reference, so recording a sound
// that plays every few frames allocates nothing.
struct AudioPlayRecord {
    AudioClipPtr clip;
    ObjectId sourceId;
    double time = 0;  // unscaled engine time, seconds
    bool oneShot = false;
    float volume = 0;  // the source's effective volume times the one-shot scale
};

// Per-engine audio: advances the playing sources after LateUpdate with the frame's real
// (unscaled) delta, as a device plays sound whatever the time scale, so a clip started
// under a frozen panel still ends; holds the listener's volume and pause, and records what
// was played.
class AudioSystem : public EngineService, public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    // The newest kPlayedKept starts, oldest first.
    const std::vector<AudioPlayRecord>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    int PlayCount(std::string_view clip) const;
    // The path of the record's source object ("Car/Engine"), empty once it is destroyed.
    static std::string SourcePath(const AudioPlayRecord& record);

    static constexpr std::size_t kPlayedKept = 256;

    void OnLateUpdate() override;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Record(const AudioSource& source, const AudioClipPtr& clip, bool oneShot, float volume);

    Engine& engine_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<ObjectId> sourceIds_;
    std::vector<AudioPlayRecord> played_;
};

}  // namespace engine
