#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Carries out the reward of a rewarded video when its callback arrives; kept for the whole
// run. The rewards themselves come with the reward store.
class Data : public engine::Behaviour {
public:
    // Purpose of the rewarded video being shown (0 = 500 coins, 9 = character switch, ...).
    static inline int AdType = 0;
};

}  // namespace game
