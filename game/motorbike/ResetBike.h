#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game::Velomark {

class BikeSwitcher;

// Two HUD buttons for the current bike of a switcher: end its crash now, or put it back
// upright at its parent's origin.
class ResetBike : public engine::Behaviour {
public:
    engine::Ref<BikeSwitcher> bikeSwitcher;
    engine::Ref<engine::Button> UnRagdollBikeButton;
    engine::Ref<engine::Button> resetBikeButton;

    void UnRagdollCurrentBike();
    void ResetCurrentBike();

    void Start() override;
};

}  // namespace game::Velomark
