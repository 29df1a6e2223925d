#pragma once
#include <string_view>

#include "game/ad_mediation/Tw_AdmobEvents.h"

namespace game::Tallowby_Mediation {

// Named ad events and free-text events: a switched log line and an event-analytics event.
// Main thread only (analytics is reported from there).
class Tallowby_Logger {
public:
    // Logs "Tw_ " + log and sends the event named `log`.
    static void Tw_LogEvent(std::string_view log);
    // Logs "Tw_ " + log and sends the event `eventName`: for texts that carry what the SDK
    // said (errors, responses), which are no valid event names.
    static void Tw_LogEvent(std::string_view log, std::string_view eventName);
    // The event of `Log` under its name; values without a name send and write nothing.
    static void Tw_LogSender(Tw_AdmobEvents Log);

    static void Tw_MissionOrLevelStartedEventLog(std::string_view GameMode, int LevelNumber);
    static void Tw_MissionOrLevelFailEventLog(std::string_view GameMode, int LevelNumber);
    static void Tw_MissionOrLevelCompletedEventLog(std::string_view GameMode, int LevelNumber);
};

}  // namespace game::Tallowby_Mediation
