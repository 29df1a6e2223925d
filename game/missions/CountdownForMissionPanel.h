#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Marks the mission countdown panel; it carries no behaviour of its own.
class CountdownForMissionPanel : public engine::Behaviour {};

}  // namespace game
