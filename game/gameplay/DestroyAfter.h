#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Removes its object a while after it appears (effects, wrecks), or at once on request.
class DestroyAfter : public engine::Behaviour {
public:
    float time = 0;
    bool isUseAuto = false;

    void OnEnable() override;
    void Destroyme();
};

}  // namespace game
