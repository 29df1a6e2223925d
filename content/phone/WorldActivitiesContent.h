#pragma once
#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"

namespace content {

// What the phone changes and where it sends the player, from phone/data/WorldActivities.json:
// the day, rain and night skyboxes (the day one set), the day light, the snow and rain
// particles riding with the weather root, the road materials, the weather sound player with
// its thunder and night clips, the teleport points of the attractions and the airport's
// plane; and the phone's vehicle buttons, one per deliverable vehicle.
void PlaceWorldActivities(engine::GameObject& hud, game::GameManager& manager, game::LevelManager& level);

}  // namespace content
