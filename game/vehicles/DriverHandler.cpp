/*
 * Shows the seated driver model that matches the character the player walks as and hides the
 * others. Every enable looks the number up again, first on the walking player and then through the
 * companion, and uses it as an index into the model list.
 */
#include "game/vehicles/DriverHandler.h"

#include <string>

#include "engine/log/Log.h"
#include "game/companion/AnimalController.h"
#include "game/companion/PlayerThrow.h"
#include "game/gameplay/LevelManager.h"

namespace game {

std::int32_t DriverHandler::CurrentCharacterNumber() {
    LevelManager* level = LevelManager::Instance;
    if (!level) return -1;
    // The walking character itself, not the companion's copy of its throw: that copy is
    // only handed over a moment after the scene starts.
    if (level->TpsPlayer)
        if (auto* thrower = level->TpsPlayer->GetComponent<PlayerThrow>()) return thrower->PlayerNum;
    if (level->AnimalParentObject)
        if (auto* companion = level->AnimalParentObject->GetComponent<AnimalController>())
            if (companion->playerthrow) return companion->playerthrow->PlayerNum;
    // The -1 for "no character" can never be a valid index, so OnEnable's range test rejects it.
    return -1;
}

void DriverHandler::OnEnable() {
    CurrentDriver = CurrentCharacterNumber();
    for (const auto& driver : Drivers)
        if (driver) driver->SetActive(false);
    // With three models, numbers 0 to 2 pass, while 3 or -1 leaves every model hidden and logs the
    // warning. An empty slot within the range shows nothing and logs nothing.
    if (CurrentDriver >= 0 && CurrentDriver < static_cast<std::int32_t>(Drivers.size())) {
        if (engine::GameObject* driver = Drivers[static_cast<std::size_t>(CurrentDriver)]) driver->SetActive(true);
    } else {
        engine::Log::Warning("No driver model " + std::to_string(CurrentDriver) + " in " + gameObject()->name() +
                             " (" + std::to_string(Drivers.size()) + " models)");
    }
}

}  // namespace game
