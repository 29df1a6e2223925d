#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

namespace game {

// The menu's short fake loading bar: fills in 5 s behind a big banner, shows an
// interstitial once at 65 %, and closes itself when full.
class LoadingScreen : public engine::Behaviour {
public:
    static constexpr float kFillPerSecond = 0.2f;
    static constexpr float kAdAt = 0.65f;

    engine::Ref<engine::Slider> loadingSlider;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LoadInter();

private:
    bool oneTime = false;
    bool Single = false;
};

}  // namespace game
