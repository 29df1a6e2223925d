/*
 * Advances a clock while playing and raises an event at the end.
 */
#include "packages/timeline/PlayableDirector.h"

#include "engine/core/Time.h"

namespace packages {

void PlayableDirector::Play() {
    time_ = 0;
    playing_ = true;
}

void PlayableDirector::Stop() {
    if (!playing_) return;
    // Cleared before the callback, so a handler may call Play again and the restart holds.
    playing_ = false;
    if (stopped) stopped(*this);
}

void PlayableDirector::Update() {
    if (!playing_) return;
    time_ += engine::Time::deltaTime();
    if (time_ >= duration) {
        time_ = duration;
        Stop();
    }
}

}  // namespace packages
