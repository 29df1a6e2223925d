#pragma once
#include <cstdint>

namespace game {

// Which garage vehicle a scene may hand the player. The garage saves whatever it last
// showed, locked or not, so readers never take the saved index on trust.
namespace VehicleChoice {

// Vehicle 0 is always owned; any other index is owned once its unlock entry is set.
bool IsUnlocked(int index);
// The vehicle a test drive of this run lets the player take once, or -1.
int testDrive();
void SetTestDrive(int index);
void ClearTestDrive();
// The vehicle to play among `count`: the saved selection when it is owned or is the test
// drive (which this uses up), otherwise the last unlocked one, otherwise 0. An index out of
// range falls back the same way, with a warning.
int Playable(int count);
// The last unlocked vehicle when it is in range and owned, else 0 (with a warning for a
// saved index that is out of range).
int LastUnlocked(int count);

}  // namespace VehicleChoice
}  // namespace game
