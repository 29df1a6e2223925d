/*
 * Folds the two reasons for a pause, user away and game covered, into one state for the engine,
 * and derives the device's date from the engine's clock.
 */
#include "engine/app/ApplicationState.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

ApplicationState::ApplicationState(Engine& engine) : engine_(engine) {}

void ApplicationState::SetPaused(bool paused) {
    userPaused_ = paused;
    ApplyPause();
}

void ApplicationState::SetCovered(bool covered) {
    covered_ = covered;
    ApplyPause();
}

void ApplicationState::ApplyPause() {
    const bool paused = userPaused_ || covered_;
    isFocused = !paused;
    engine_.SetPaused(paused);
}

void ApplicationState::OpenURL(std::string url) {
    Log::Info("Application.OpenURL: " + url);
    openedUrls.push_back(std::move(url));
}

void ApplicationState::Quit() { engine_.Quit(); }

void ApplicationState::SetQualityLevel(int level) {
    // An empty list would give std::clamp an upper bound of -1, below its lower bound, which is
    // undefined. With three names, level 7 becomes 2.
    if (qualityNames.empty()) return;
    qualityLevel = std::clamp(level, 0, static_cast<int>(qualityNames.size()) - 1);
}

std::chrono::system_clock::time_point ApplicationState::UtcNow() const {
    auto unscaled = std::chrono::nanoseconds{engine_.time().unscaled};
    return wallClockStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(unscaled + wallClockSkip);
}

}  // namespace engine
