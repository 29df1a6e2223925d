#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Kept for the scenes that still carry it; it does nothing.
class ForForce : public engine::Behaviour {};

}  // namespace game
