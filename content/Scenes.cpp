/*
 * Forwards the character selection entry point to the function that builds it.
 */
#include "content/Scenes.h"

#include "content/characters/CharacterSelectionContent.h"

namespace content {

void BuildCharacterSelection() { BuildCharacterSelectionScene(); }

}  // namespace content
