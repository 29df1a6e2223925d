#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace packages {

// Plays one cut-scene timeline of a fixed length in scaled game time. The timeline's own
// tracks are not modelled: the game only needs its clock, its length and its end.
class PlayableDirector : public engine::Behaviour {
public:
    // Length of the timeline in seconds.
    double duration = 0;
    // Raised once when the timeline reaches its end or is stopped while playing.
    std::function<void(PlayableDirector&)> stopped;

    double time() const { return time_; }
    void SetTime(double t) { time_ = t < 0 ? 0 : t; }
    bool isPlaying() const { return playing_; }

    // Starts from the beginning (a playing timeline restarts).
    void Play();
    void Stop();

    void Update() override;

private:
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace packages
