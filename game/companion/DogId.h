#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/shared/AnimalNames.h"

namespace game {

// Identity of one species model under the companion root.
class DogId : public engine::Component {
public:
    AnimalNames AnimalName = AnimalNames::German_Shepherd;
    // The species index; equal to the model's place in the companion's tables.
    std::int32_t MyID = 0;
    bool IsBird = false;
};

}  // namespace game
