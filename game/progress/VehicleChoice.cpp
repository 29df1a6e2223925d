/*
 * Turns the saved vehicle index into one that may be played, falling back to the last unlocked
 * vehicle and then to 0. A test drive lives in a variable shared by the whole process and lifts
 * the lock for one matching index, so it has to be set before Playable runs.
 */
#include "game/progress/VehicleChoice.h"

#include <string>

#include "engine/log/Log.h"
#include "game/progress/PrefsManager.h"

namespace game::VehicleChoice {

namespace {
// Only for this run: a test drive is never saved.
int gTestDrive = -1;

void Warn(const std::string& text) {
    engine::Log::Warning("TW >>" + text);
}
}  // namespace

bool IsUnlocked(int index) {
    return index == 0 || PrefsManager::GetPlayerState(index) != 0;
}

int testDrive() {
    return gTestDrive;
}
void SetTestDrive(int index) {
    gTestDrive = index;
}
void ClearTestDrive() {
    gTestDrive = -1;
}

int LastUnlocked(int count) {
    const int last = PrefsManager::GetLastJeepUnlock();
    if (last < 0 || last >= count) {
        Warn("Saved UnlockLastjeep " + std::to_string(last) + " is not a garage vehicle; using 0");
        return 0;
    }
    return IsUnlocked(last) ? last : 0;
}

int Playable(int count) {
    const int selected = PrefsManager::GetSelectedPlayerValue();
    // Cleared ahead of every return, so a test drive of vehicle 4 is used up even when the
    // selection is 2.
    const int drive = gTestDrive;
    gTestDrive = -1;
    if (selected < 0 || selected >= count) {
        Warn("Saved vehicle " + std::to_string(selected) + " is not in the garage (" +
             std::to_string(count) + " vehicles)");
        return LastUnlocked(count);
    }
    if (IsUnlocked(selected) || selected == drive) return selected;
    return LastUnlocked(count);
}

}  // namespace game::VehicleChoice
