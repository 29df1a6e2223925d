#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// Holds its object at the world rotation Euler(`KeepRot`) whatever its parent does.
class KeepUpright : public engine::Behaviour {
public:
    engine::Vector3 KeepRot{0, 180, 90};

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Quaternion WantedRot = engine::Quaternion::identity();
};

}  // namespace game
