#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Swaps a killed character for its ragdoll.
class AmDead : public engine::Behaviour {
public:
    // Template of the ragdoll.
    std::string RagDoll;

    void killMe();
    // False when the ragdoll could not be made; the character then stays as it is.
    bool InstiateNow();
};

}  // namespace game
