/*
 * Reports the device facts held by the current engine's ApplicationState; the strings come back as
 * references to its live fields, so later changes show through them.
 */
#include "engine/app/SystemInfo.h"

#include "engine/app/ApplicationState.h"

namespace engine::SystemInfo {

namespace {
ApplicationState& S() { return Engine::current().Service<ApplicationState>(); }
}  // namespace

int systemMemorySize() { return S().systemMemorySize; }
int processorCount() { return S().processorCount; }
int graphicsMemorySize() { return S().graphicsMemorySize; }
const std::string& deviceModel() { return S().deviceModel; }
const std::string& operatingSystem() { return S().operatingSystem; }

}  // namespace engine::SystemInfo
