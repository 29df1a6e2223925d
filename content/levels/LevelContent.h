#pragma once
#include "engine/core/GameObject.h"

namespace content {

// In level mode ("challange"), the saved level of the saved level set: its gates, its
// clock and its objective in the gameplay world, ending on the HUD's result screens; the
// HUD's Next leaves for the menu after the set's last level. Nothing in other modes.
void PlaceLevel(engine::GameObject& hud);

}  // namespace content
