#pragma once
#include <string>
#include <vector>

namespace engine {

namespace QualitySettings {
int GetQualityLevel();
// Clamped to the configured levels; the expensive-changes flag is accepted and ignored.
void SetQualityLevel(int index, bool applyExpensiveChanges = true);
const std::vector<std::string>& names();
int vSyncCount();
void SetVSyncCount(int count);
}  // namespace QualitySettings

}  // namespace engine
