/*
 * Loads a scene in the background behind a loading panel. LoadLevel starts the operation with
 * activation held back; the Follow task then polls it once a frame, moves the bar and lets the
 * scene activate when both the load and the minimum display time are reached. The two share
 * operation_, which also makes LoadLevel refuse a second request.
 */
#include "packages/sceneloader/SceneLoader.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace packages {

bool SceneLoader::LoadLevel(std::string_view sceneName) {
    engine::Engine& engine = engine::Engine::current();
    if (operation_ || engine.sceneLoadPending()) {
        engine::Log::Warning("SceneLoader: a scene is already loading; " + std::string(sceneName) +
                             " is not loaded");
        return false;
    }
    operation_ = engine.LoadSceneAsync(sceneName);
    if (!operation_) {
        engine::Log::Error("SceneLoader: no scene " + std::string(sceneName) + " in the build");
        HidePanel();
        return false;
    }
    operation_->allowSceneActivation = false;
    if (engine::GameObject* shown = panel ? panel.get() : gameObject()) shown->SetActive(true);
    progress_ = 0;
    if (engine::Slider* bar = progressBar) bar->SetValue(0);
    // Unscaled time keeps the wait running even when game time is paused or slowed.
    StartTask(Follow(engine::TicksToSeconds(engine.time().unscaled)));
    return true;
}

engine::Routine SceneLoader::Follow(double startedAt) {
    engine::Engine& engine = engine::Engine::current();
    while (operation_ && !operation_->isDone) {
        const double shown = engine::TicksToSeconds(engine.time().unscaled) - startedAt;
        // With a minimum of 4 s, the bar shows at most 0.25 after 1 s, however fast the load is. A
        // minimum of 0 skips the division.
        const float held = minimumSeconds > 0 ? static_cast<float>(shown / minimumSeconds) : 1.f;
        // Loading counts as complete at 0.9, so a raw progress of 0.45 fills half the bar.
        progress_ = std::min(operation_->progress / 0.9f, std::min(held, 1.f));
        if (engine::Slider* bar = progressBar) bar->SetValue(progress_);
        if (operation_->progress >= 0.9f && shown >= minimumSeconds)
            operation_->allowSceneActivation = true;
        auto next = engine::NextFrame();
        co_await next;
    }
}

void SceneLoader::HidePanel() {
    if (engine::GameObject* shown = panel ? panel.get() : gameObject()) shown->SetActive(false);
}

}  // namespace packages
