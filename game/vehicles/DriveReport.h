#pragma once
#include "game/progress/PlayerId.h"

namespace game {

// The drive report every vehicle sends when the player takes it: one analytics drive event
// and one log line per place the vehicle counts for ("FirstView", "City", "Traffic",
// "Mobile"). A rewarded car reports "Mobile" once and counts as a city car after that.
void SendDriveReport(PlayerId& id, bool withTraffic, bool withMobile);

}  // namespace game
