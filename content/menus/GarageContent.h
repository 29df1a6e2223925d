#pragma once
#include "engine/core/GameObject.h"

namespace game {
class PlayerSelection;
class IapPanel;
}

namespace content {

// The garage screen and its scenery with the garage vehicles of the gameplay scene, in the
// same order, priced and rated from the menu data; wires them into `garage`. Its video
// buttons (test drive, coins for a purchase) ask `iap`.
void BuildGarage(game::PlayerSelection& garage, game::IapPanel& iap);

}  // namespace content
