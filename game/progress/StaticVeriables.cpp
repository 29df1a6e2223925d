/*
 * Restores both static reward fields; the literals must match the header's initialisers.
 */
#include "game/progress/StaticVeriables.h"

namespace game {

void StaticVeriables::Reset() {
    RewardNum = 0;
    RewardedVariable = "Dafault";
}

}  // namespace game
