#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// One start of a sound, kept for tests and the run trace.
struct AudioPlayRecord {
    std::string clip;
    std::string source;  // path of the source's object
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

    const std::vector<AudioPlayRecord>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    int PlayCount(std::string_view clip) const;

    void OnLateUpdate() override;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Record(const AudioSource& source, const std::string& clip, bool oneShot, float volume);

    Engine& engine_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<ObjectId> sourceIds_;
    std::vector<AudioPlayRecord> played_;
};

}  // namespace engine
