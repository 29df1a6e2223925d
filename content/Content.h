#pragma once
#include "content/GameContent.h"

namespace content {

// The game as the runner plays it: its scenes in build order (Splash 0, MenuScene 1,
// GamePlay 2, TW_CharacterSelection 3), its probe and the default play-through.
GameContent Game();

// Gives the design analytics the keys shipped with the content (test keys).
void ConfigureAnalyticsKeys(engine::Engine& engine);

// The default play-through, as compiled in from content/scenarios/default.scn.
const char* DefaultScenario();

}  // namespace content
