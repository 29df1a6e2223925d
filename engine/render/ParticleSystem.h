#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// An emitter, simulated as far as the game can observe it: emission over its duration
// (repeating when looping), particles that live startLifetime seconds, the playing state
// and the particle count. A system that does not loop stops playing once its duration has
// passed and its last particle has died. Advanced after LateUpdate with scaled time.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        // Plays each time the system becomes enabled on an active object.
        bool playOnAwake = true;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor = Color::white();
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
    };
    MainModule main;
    EmissionModule emission;

    // Each acts on the child systems too unless told otherwise.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return isPlaying() && emitting_ && emission.enabled; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particleCount() == 0; }
    int particleCount() const { return static_cast<int>(alive_.size() - head_); }
    float time() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderState;
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Advance(double dt);
    void Spawn(int count);
    void Expire();

    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    double time_ = 0;     // into the current cycle
    double clock_ = 0;    // since Play, for particle deaths
    double emitDebt_ = 0;
    // Death times in order; the live ones start at head_.
    std::vector<double> alive_;
    std::size_t head_ = 0;
};

}  // namespace engine
