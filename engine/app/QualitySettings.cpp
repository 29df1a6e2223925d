/*
 * Passes quality reads and writes to the current engine's ApplicationState, looked up on each
 * call.
 */
#include "engine/app/QualitySettings.h"

#include "engine/app/ApplicationState.h"

namespace engine::QualitySettings {

namespace {
ApplicationState& S() { return Engine::current().Service<ApplicationState>(); }
}  // namespace

int GetQualityLevel() { return S().qualityLevel; }
// ApplicationState does the clamping, so the level read back may differ from the index given.
void SetQualityLevel(int index, bool /*applyExpensiveChanges*/) { S().SetQualityLevel(index); }
const std::vector<std::string>& names() { return S().qualityNames; }
int vSyncCount() { return S().vSyncCount; }
void SetVSyncCount(int count) { S().vSyncCount = count; }

}  // namespace engine::QualitySettings
