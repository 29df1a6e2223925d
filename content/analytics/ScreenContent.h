#pragma once
#include "engine/core/GameObject.h"
#include "game/shared/ScenesName.h"

namespace content {

// Reports `screen` to analytics as `name` each time it opens (the screen-events component).
// Every scene's builder puts it on the screens the screen names list.
void ReportScreen(engine::GameObject& screen, game::ScenesName name);

// The gameplay HUD's screens: the HUD itself as the gameplay screen, the car controls, the
// loading screen, the level results, pause, rate-us, the fuel panels, the mission call and
// offer, the advertisement panel, the phone, the damage, objective and dead panels.
void ReportGamePlayScreens(engine::GameObject& hud);

}  // namespace content
