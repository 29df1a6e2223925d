#pragma once

namespace content {

inline constexpr const char* kMenuScene = "MenuScene";
inline constexpr int kMenuBuildIndex = 1;

// The menu scene: main menu with settings, exit dialog, store links and daily rewards; the
// garage; the level list with its modes, level panels and loading screen.
void BuildMenu();

}  // namespace content
