#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {
class IapPanel;
}

namespace content {

// The scene's rewarded-video panel: one object "IapPanel" whose buttons ask for videos.
game::IapPanel* PlaceIapPanel();
// The rewarded-video panel on `host` (the HUD), added the first time it is asked for.
game::IapPanel& IapPanelOn(engine::GameObject& host);

// A button that asks `panel` for a video toward reward `purpose`.
engine::Button* RewardVideoButton(const std::string& name, engine::GameObject* parent, const std::string& label,
                                  game::IapPanel& panel, int purpose, bool active = true);

// The main menu's showcase: a turntable that spins slowly or follows horizontal drags on
// the menu, its camera following; the panels over the menu stop its input
// (`ShowcaseInput`).
void BuildMenuShowcase();
void ShowcaseInput(bool onMenu);

// The menu's reward store (slots that pay after their number of videos) and the free-coins
// panel, each opened by a button on `canvas`.
void BuildRewardStore(engine::GameObject* canvas, game::IapPanel& panel);

}  // namespace content
