#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// The offer of an adoptable copy in the world: while the player stands in this trigger,
// the character switch (a mannequin) or the companion (an animal copy) knows which copy
// the switch button would take. The copy is this trigger's parent object.
class chagetag : public engine::Behaviour {
public:
    std::string Tag = "CarTrigger";
    bool IsUseForTPS = false;
    bool UseForAnimal = false;
    // The character number or species index on offer.
    std::int32_t playerId = 0;

    void OnEnable() override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
