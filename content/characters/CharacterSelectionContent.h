#pragma once

namespace content {

// The TW_CharacterSelection scene: the four gameplay characters on cards and a turntable.
void BuildCharacterSelectionScene();

}  // namespace content
