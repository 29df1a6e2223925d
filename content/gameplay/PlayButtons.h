#pragma once
#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"

namespace content {

// The HUD's player-level buttons bound to the scene's managers: the character switch, reset
// car, own car and the armed vehicles' fire buttons; and each walking character's death,
// which ends a running mission through the HUD and otherwise wastes the player.
void BindPlayButtons(engine::GameObject& hud, game::GameManager& manager, game::LevelManager& level);

}  // namespace content
