/*
 * Sends two delayed reports for a screen each time it is enabled, both from one task.
 */
#include "game/analytics/ScreenEvents.h"

#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/Logger.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace game {

void ScreenEvents::OnEnable() {
    StartTask(Report(NameOf(ScreenName)));
}

// Takes the string by value so that the coroutine owns its text across both waits.
engine::Routine ScreenEvents::Report(std::string screen) {
    co_await engine::Delay(ProgressionDelayMs);
    if (auto* analytics = AnalyticsManager::Instance.get())
        analytics->ProgressionEvent(screen);
    else
        Logger::ShowLog("AnalyticsManager missing: screen " + screen + " not reported", true);
    // Counted from the end of the first wait, so this report comes about 3500 ms after opening.
    co_await engine::Delay(DesignDelayMs);
    sdk::analytics::DesignAnalytics::Instance().AddDesignEvent(std::string(DesignEventPrefix) +
                                                               screen);
}

}  // namespace game
