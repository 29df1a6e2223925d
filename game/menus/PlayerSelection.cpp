/*
 * Defines the shared garage reference, which Awake points at the newest instance.
 */
#include "game/menus/PlayerSelection.h"

namespace game {

engine::Ref<PlayerSelection> PlayerSelection::instance;

}  // namespace game
