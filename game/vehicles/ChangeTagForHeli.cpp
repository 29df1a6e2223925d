/*
 * Applies the tag on enabling; later changes to it wait for the next enable.
 */
#include "game/vehicles/ChangeTagForHeli.h"

#include "engine/core/GameObject.h"

namespace game {

void ChangeTagForHeli::OnEnable() { gameObject()->SetTag(Tag); }

}  // namespace game
