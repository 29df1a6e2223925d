#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Keeps its object turned towards `Target` after everything has moved this frame; with
// `smooth` it turns a share dt x `damping` of the way each frame.
class Heli_LookAtTargetController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Target;
    bool smooth = true;
    float damping = 6;

    void LateUpdate() override;
};

}  // namespace game
