#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game::Velomark {

class VelomarkBikeController;

// Cycles through a list of bikes: only the current one and its camera are active.
class BikeSwitcher : public engine::Behaviour {
public:
    std::vector<engine::Ref<VelomarkBikeController>> bikes;
    engine::Ref<engine::Button> nextBikeButton;
    engine::Ref<engine::Button> previousBikeButton;
    int currentBikeIndex = 0;

    void SwitchToNextBike();
    void SwitchToPreviousBike();
    // None when the list is empty or the index is out of range.
    VelomarkBikeController* GetCurrentBike() const;

    void Start() override;

private:
    void EnableBike(int index);
    void DisableBike(int index);
    void Step(int delta);
};

}  // namespace game::Velomark
