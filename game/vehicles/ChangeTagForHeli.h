#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Gives its object the tag `Tag` whenever it is enabled.
class ChangeTagForHeli : public engine::Behaviour {
public:
    std::string Tag;

    void OnEnable() override;
};

}  // namespace game
