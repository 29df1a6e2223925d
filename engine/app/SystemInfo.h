#pragma once
#include <string>

namespace engine {

namespace SystemInfo {
int systemMemorySize();  // MB
int processorCount();
int graphicsMemorySize();  // MB
const std::string& deviceModel();
const std::string& operatingSystem();
}  // namespace SystemInfo

}  // namespace engine
