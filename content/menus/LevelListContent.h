#pragma once
#include "engine/core/GameObject.h"

namespace game {
class PlayerSelection;
}

namespace content {

// The level list: free mode, the three level sets with their locks, a panel of level
// buttons per set (as many as the set has levels), and the way back to the garage.
engine::GameObject* BuildLevelList(game::PlayerSelection& garage, engine::GameObject* loading);

}  // namespace content
