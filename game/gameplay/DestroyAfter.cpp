/*
 * Destroys its object after a set time when enabled in automatic mode, or immediately through
 * Destroyme.
 */
#include "game/gameplay/DestroyAfter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void DestroyAfter::OnEnable() {
    if (isUseAuto) engine::Destroy(gameObject(), time);
}

void DestroyAfter::Destroyme() { engine::Destroy(gameObject()); }

}  // namespace game
