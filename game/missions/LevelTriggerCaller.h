#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// On the player's bodies: entering a mission zone offers that zone's next mission.
class LevelTriggerCaller : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
