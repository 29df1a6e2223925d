/*
 * Turns ad events and level progress into a log line plus an analytics event. Enum values are
 * first resolved to a name, then take the same path as free text. The level methods build their
 * own texts from mode and number. The log line is written before the event is sent.
 */
#include "game/ad_mediation/Tallowby_Logger.h"

#include <string>

#include "game/ad_mediation/Tallowby_Logging.h"
#include "sdk/analytics/EventAnalytics.h"

namespace game::Tallowby_Mediation {

void Tallowby_Logger::Tw_LogEvent(std::string_view log) {
    Tw_LogEvent(log, log);
}

void Tallowby_Logger::Tw_LogEvent(std::string_view log, std::string_view eventName) {
    Tallowby_Logging::Log("Tw_ " + std::string(log));
    sdk::analytics::EventAnalytics::Instance().LogEvent(eventName);
}

void Tallowby_Logger::Tw_LogSender(Tw_AdmobEvents Log) {
    std::string_view name = Tw_AdmobEventName(Log);
    if (!name.empty()) Tw_LogEvent(name);
}

void Tallowby_Logger::Tw_MissionOrLevelStartedEventLog(std::string_view GameMode,
                                                        int LevelNumber) {
    // "Story" and 3 give "Story_Level_3", shared by the log line and the event
    // "Tw_LevelStarted_Story_Level_3".
    const std::string tail = std::string(GameMode) + "_Level_" + std::to_string(LevelNumber);
    Tallowby_Logging::Log("Tw_ LevelStarted_" + tail);
    sdk::analytics::EventAnalytics::Instance().LogEvent("Tw_LevelStarted_" + tail);
}

// Mode and number stay separate because the two texts differ: the log has "Story_Level_Number_3",
// the event "Tw_LevelFail_Story_Level_3".
void Tallowby_Logger::Tw_MissionOrLevelFailEventLog(std::string_view GameMode, int LevelNumber) {
    const std::string mode(GameMode);
    const std::string number = std::to_string(LevelNumber);
    Tallowby_Logging::Log("Tw_ LevelFail_" + mode + "_Level_Number_" + number);
    sdk::analytics::EventAnalytics::Instance().LogEvent("Tw_LevelFail_" + mode + "_Level_" +
                                                        number);
}

void Tallowby_Logger::Tw_MissionOrLevelCompletedEventLog(std::string_view GameMode,
                                                          int LevelNumber) {
    const std::string tail = std::string(GameMode) + "_Level_" + std::to_string(LevelNumber);
    Tallowby_Logging::Log("Tw_ LevelComplete_" + tail);
    sdk::analytics::EventAnalytics::Instance().LogEvent("Tw_LevelComplete_" + tail);
}

}  // namespace game::Tallowby_Mediation
