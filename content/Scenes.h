#pragma once

namespace content {

// The character selection scene.
void BuildCharacterSelection();

}  // namespace content
