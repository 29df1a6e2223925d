#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class AnimalController;

// The walking character's throw for the companion's fetch game. The throw itself comes with
// the fetch game; the bootstrap hands this component to the companion already.
class PlayerThrow : public engine::Behaviour {
public:
    // One fetch item template per species, by the species' id.
    std::vector<std::string> fetchItemTemplates;
    float throwForce = 15;
    float throwDelay = 2;
    engine::Ref<engine::Transform> throwPoint;
    // Where a bird companion sits.
    engine::Ref<engine::Transform> Birdpoint;
    engine::Ref<AnimalController> DogController;
    // The character's number; the driver rig picks the matching driver model with it.
    std::int32_t PlayerNum = 0;
};

}  // namespace game
