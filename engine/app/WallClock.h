#pragma once
#include <chrono>

namespace engine {

// The device's date and time on the current engine (see ApplicationState).
namespace WallClock {
std::chrono::system_clock::time_point UtcNow();
// Local time as a time point: UTC shifted by the configured offset.
std::chrono::system_clock::time_point Now();
// Moves the clock forward without running frames, as time spent in the background would.
void Skip(std::chrono::milliseconds amount);
}  // namespace WallClock

}  // namespace engine
