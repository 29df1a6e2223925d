#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The same swap as ShowBanner, under the name other panels carry.
class RectBannerHandler : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
