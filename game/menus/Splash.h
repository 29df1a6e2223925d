#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "packages/sceneloader/SceneLoader.h"

namespace game {

// The boot screen: starts the analytics, asks for the first interstitial and the app-open
// ad, then loads the menu behind the loading screen.
class Splash : public engine::Behaviour {
public:
    static constexpr double kSceneChangeDelay = 0.4;
    static constexpr double kAppOpenDelay = 1.5;

    engine::Ref<packages::SceneLoader> loader;

    void Awake() override;
    void Start() override;
    void loadappOpenAd();

private:
    engine::Routine SceneChange();
};

}  // namespace game
