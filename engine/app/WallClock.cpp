/*
 * Reads and shifts the current engine's wall clock, whose time is computed in ApplicationState.
 */
#include "engine/app/WallClock.h"

#include "engine/app/ApplicationState.h"

namespace engine::WallClock {

namespace {
ApplicationState& S() { return Engine::current().Service<ApplicationState>(); }
}  // namespace

std::chrono::system_clock::time_point UtcNow() { return S().UtcNow(); }
// With utcOffset at 120 minutes, 10:00 UTC reads as 12:00.
std::chrono::system_clock::time_point Now() { return S().UtcNow() + S().utcOffset; }
void Skip(std::chrono::milliseconds amount) { S().wallClockSkip += amount; }

}  // namespace engine::WallClock
