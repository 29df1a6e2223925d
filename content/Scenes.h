#pragma once

namespace content {

// Stand-in scenes until the game's own are built: each has the objects the runner and the
// default play-through reach by path.
void BuildSplash();
void BuildMenu();
void BuildCharacterSelection();

}  // namespace content
