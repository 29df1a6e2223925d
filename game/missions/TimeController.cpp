/*
 * Counts a mission's remaining seconds down on screen and fails the mission when they run out.
 * UpdateTimer arms the count, Update lowers and prints it frame by frame, and TimeUp or StopTimer
 * ends it. StartTimer gates the counting, while the static isTimeOver records an expiry so that
 * Update does not handle it twice. The outcome is passed on to the UI, level and analytics
 * singletons, each of which may be absent.
 */
#include "game/missions/TimeController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"

namespace game {
namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// With the default values StartTimer is true and the count is zero, so without this reset the
// first Update would go straight to TimeUp and fail the mission.
void TimeController::Start() {
    isTimeOver = false;
    StartTimer = false;
}

void TimeController::UpdateTimer(float time) {
    if (engine::Text* text = timeCounterText) text->color = engine::Color(1, 1, 1, 1);
    timeToCompleteLevel = time;
    StartTimer = true;
    SetActive(TimerObject, true);
}

void TimeController::Update() {
    if (!StartTimer) return;
    if (timeToCompleteLevel > 0) {
        timeToCompleteLevel -= engine::Time::deltaTime();
        if (engine::Text* text = timeCounterText) text->text = FormatTime(timeToCompleteLevel);
    } else if (!isTimeOver) {
        TimeUp();
    }
}

std::string TimeController::FormatTime(float time) {
    // Only the last frame's step can take the count below zero; it reads as zero.
    if (!(time > 0)) time = 0;
    // 75.25 has 75 whole seconds, so it splits into 1 minute, 15 seconds and 250 milliseconds:
    // "01:15:250".
    const double whole = std::floor(static_cast<double>(time));
    const long long s = static_cast<long long>(whole);
    const long long minutes = s / 60;
    const long long seconds = s % 60;
    const long long millis =
        static_cast<long long>(std::floor((static_cast<double>(time) - whole) * 1000.0));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%03lld", minutes, seconds, millis);
    return buffer;
}

void TimeController::TimeUp() {
    isTimeOver = true;
    StartTimer = false;
    SetActive(TimerObject, false);
    Logger::ShowLog("Time's up!");
    if (UiManagerObject* ui = UiManagerObject::instance) ui->MissionWasted();
    LevelManager* level = LevelManager::Instance;
    // A missing link in this chain leaves mission null; the analytics event then goes out with an
    // empty name and the second log line is skipped.
    MissionManger* missions = level ? level->currentMissionManger.get() : nullptr;
    MissionProperty* mission = missions ? missions->currentProperty.get() : nullptr;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance)
        analytics->MissionEvent(mission ? mission->ToString() : std::string(), {}, {}, "Time");
    if (mission) Logger::ShowLog(mission->gameObject()->name() + " :FailByTime", true);
}

void TimeController::StopTimer() {
    isTimeOver = false;
    StartTimer = false;
    SetActive(TimerObject, false);
    LevelManager* level = LevelManager::Instance;
    if (!level) return;
    if (MissionManger* missions = level->currentMissionManger) missions->IsMissionTime = false;
    level->isPanelOn = false;
    level->ResetTimer();
}

}  // namespace game
