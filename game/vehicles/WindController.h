#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// Spins each fan of `AllFans` about its own forward axis, `rotateZSpeed` degrees a second.
class WindController : public engine::Behaviour {
public:
    float rotateZSpeed = 100;
    std::vector<engine::Ref<engine::GameObject>> AllFans;

    void Start() override;

private:
    engine::Routine Spin(engine::Ref<engine::GameObject> fan);
};

}  // namespace game
