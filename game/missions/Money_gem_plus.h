#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The gem shop's plus button; gems are not sold, so it does nothing.
class Money_gem_plus : public engine::Behaviour {
public:
    void Plus_gem() {}
};

}  // namespace game
