#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shared/ScenesName.h"

namespace content::menu {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, bool active = true);
engine::GameObject* Canvas(const std::string& name, bool active = true);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text = {});
// A button with a label child ("Text"), calling `onClick`.
engine::Button* Button(const std::string& name, engine::GameObject* parent, const std::string& label,
                       std::function<void()> onClick, bool active = true);
engine::Slider* Slider(const std::string& name, engine::GameObject* parent);
// A screen the screen analytics report each time it opens.
engine::GameObject* Screen(const std::string& name, engine::GameObject* parent, game::ScenesName screen,
                           bool active = false);
// An empty overlay image, for locks and marks.
engine::GameObject* Overlay(const std::string& name, engine::GameObject* parent, bool active = true);
// The loading screen: its panel with the scene loader and the progress bar below it.
engine::GameObject* LoadingScreen(engine::GameObject* parent, double minimumSeconds);

}  // namespace content::menu
