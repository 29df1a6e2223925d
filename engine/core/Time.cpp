/*
 * Gives game code static access to the current engine's TimeState, switching some readings to the
 * fixed-step values while a fixed step runs.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine::Time {

namespace {
TimeState& T() { return Engine::current().time(); }
}  // namespace

float deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float unscaledDeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float fixedDeltaTime() { return T().fixedDeltaTime; }
// The floor keeps the step positive; 0 or a negative value becomes 0.0001 s.
void SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = std::max(seconds, 0.0001f); }
float timeScale() { return T().timeScale; }
// Negative scales become 0, so scaled time can stand still but not run backwards.
void SetTimeScale(float scale) { T().timeScale = std::max(scale, 0.f); }
float time() { return static_cast<float>(TicksToSeconds(T().inFixedStep ? T().fixed : T().scaled)); }
double timeAsDouble() { return TicksToSeconds(T().inFixedStep ? T().fixed : T().scaled); }
float unscaledTime() { return static_cast<float>(TicksToSeconds(T().unscaled)); }
float fixedTime() { return static_cast<float>(TicksToSeconds(T().fixed)); }
float realtimeSinceStartup() { return static_cast<float>(TicksToSeconds(T().unscaled)); }
std::uint64_t frameCount() { return T().frameCount; }
float maximumDeltaTime() { return T().maximumDeltaTime; }
// Not allowed below the current fixed step: with a step of 0.02, asking for 0.01 stores 0.02.
void SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = std::max(seconds, T().fixedDeltaTime); }

}  // namespace engine::Time
