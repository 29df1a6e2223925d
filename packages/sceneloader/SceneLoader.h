#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

namespace packages {

// The loading screen of the scene loader: shows its panel and a progress bar while a scene
// loads in the background, and keeps the panel up for at least `minimumSeconds` of real
// time, so what the caller does shortly after asking (an interstitial a few seconds later)
// still happens behind the loading screen, before the old scene goes away.
class SceneLoader : public engine::Behaviour {
public:
    // The screen shown during the load; hidden again when a load cannot start. Defaults to
    // the loader's own object.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Slider> progressBar;
    double minimumSeconds = 3.5;

    // Starts loading `sceneName`. Refused (false, logged) while a load is already under way
    // anywhere in the engine, and for a scene the build does not hold; then the panel is
    // hidden again, so the screen the player came from stays usable.
    bool LoadLevel(std::string_view sceneName);
    bool loading() const { return static_cast<bool>(operation_); }
    // What the bar shows: the load's own progress, held back by the minimum display time.
    float progress() const { return progress_; }

private:
    engine::Routine Follow(double startedAt);
    void HidePanel();

    std::shared_ptr<engine::AsyncOperation> operation_;
    float progress_ = 0;
};

}  // namespace packages
