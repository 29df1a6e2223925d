/*
 * Tests the vehicle's place flags in a fixed order and passes each match to one lambda, which
 * still logs when there is no analytics manager.
 */
#include "game/vehicles/DriveReport.h"

#include <string>
#include <string_view>

#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/Logger.h"
#include "game/shared/EnumNames.h"

namespace game {

void SendDriveReport(PlayerId& id, bool withTraffic, bool withMobile) {
    const std::string name = NameOf(id.CarIdByName);
    AnalyticsManager* analytics = AnalyticsManager::Instance;
    auto report = [&](std::string_view place) {
        if (analytics) analytics->DriveEvent(name, place);
        Logger::ShowLog(name + " :" + std::string(place), true);
    };
    if (id.FirstView) report("FirstView");
    if (id.City) report("City");
    if (withTraffic && id.TrafficCar) report("Traffic");
    // Comes after the City test, so the flag set here is first reported on the next drive.
    if (withMobile && id.RewardedCar) {
        report("Mobile");
        id.RewardedCar = false;
        id.City = true;
    }
}

}  // namespace game
