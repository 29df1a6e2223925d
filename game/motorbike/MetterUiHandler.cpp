/*
 * Publishes the most recently awakened meter through a static reference, replacing an earlier one.
 */
#include "game/motorbike/MetterUiHandler.h"

namespace game::Velomark {

void MetterUiHandler::Awake() {
    Instance = this;
}

}  // namespace game::Velomark
