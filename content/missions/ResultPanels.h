#pragma once
#include "engine/core/GameObject.h"

namespace content {

// The level results on the HUD's result panels: the level-complete screen with its replay
// button on "Complete", the coin counter (a failure's on "Fail") and the stats on both, each
// with the texts, star display, buttons and sounds they write.
void BuildResultPanels(engine::GameObject& hud);

}  // namespace content
