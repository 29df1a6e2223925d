#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// A panel of test buttons that drive the ad component directly.
class showAD : public engine::Behaviour {
public:
    // Shown when a test reward arrives.
    engine::Ref<engine::GameObject> reward;

    void showBanner();
    void loadInter();
    void showInt();
    void showReward();
    void bigBanner();
    void rewardDone();
};

}  // namespace game
