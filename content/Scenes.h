#pragma once

namespace content {

// Stand-in until the character selection is built: the objects the runner reaches by path.
void BuildCharacterSelection();

}  // namespace content
