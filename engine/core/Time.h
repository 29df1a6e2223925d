#pragma once
#include <cstdint>

namespace engine {

// The current engine's clocks, as game code reads them. Inside FixedUpdate and the physics
// step, deltaTime is the fixed step and time is the fixed-step clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float timeScale();
void SetTimeScale(float scale);
float time();
float unscaledTime();
float fixedTime();
float realtimeSinceStartup();
double timeAsDouble();
std::uint64_t frameCount();
float maximumDeltaTime();
void SetMaximumDeltaTime(float seconds);
}  // namespace Time

}  // namespace engine
