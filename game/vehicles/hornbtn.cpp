/*
 * Release silences the horn source; an unset source is skipped.
 */
#include "game/vehicles/hornbtn.h"

namespace game {

void hornbtn::playhorn() {}

void hornbtn::stophorn() {
    if (horn) horn->Stop();
}

}  // namespace game
