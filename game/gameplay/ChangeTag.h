#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Gives a vehicle handle volume the tag the walking player's trigger looks for.
class ChangeTag : public engine::Behaviour {
public:
    std::string Tag = "Carhandle";

    void OnEnable() override;
};

}  // namespace game
