#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// On a panel: while it is open the medium banner stands at the bottom left in place of the
// first small banner.
class ShowBanner : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The swap both banner panels make (RectBannerHandler is the same component).
    static void SwapToMedium(bool medium);
};

}  // namespace game
