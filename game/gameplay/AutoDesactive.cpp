/*
 * Cancels pending calls before scheduling the switch-off, so the latest delay is the one that
 * counts.
 */
#include "game/gameplay/AutoDesactive.h"

#include "engine/core/GameObject.h"

namespace game {

void AutoDesactive::SetAutoDesactivate(float time) {
    CancelInvoke();
    Invoke(&AutoDesactive::Desactivate, time);
}

void AutoDesactive::Desactivate() { gameObject()->SetActive(false); }

}  // namespace game
