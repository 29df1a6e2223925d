#pragma once
#include "engine/core/GameObject.h"

namespace game {
class PlayerSelection;
}

namespace content {

// The garage screen and its scenery with the garage vehicles of the gameplay scene, in the
// same order, priced and rated from the menu data; wires them into `garage`.
void BuildGarage(game::PlayerSelection& garage);

}  // namespace content
