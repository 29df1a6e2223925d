/*
 * Sets the configured tag again each time the component is enabled.
 */
#include "game/gameplay/ChangeTag.h"

#include "engine/core/GameObject.h"

namespace game {

void ChangeTag::OnEnable() { gameObject()->SetTag(Tag); }

}  // namespace game
