#pragma once
#include <string>

#include "engine/app/ApplicationState.h"

namespace engine {

// The current engine's application facts and requests.
namespace Application {
int targetFrameRate();
void SetTargetFrameRate(int fps);
const std::string& identifier();
const std::string& version();
int buildNumber();
const std::string& productName();
RuntimePlatform platform();
bool isMobilePlatform();
bool isFocused();
bool runInBackground();
void SetRunInBackground(bool run);
NetworkReachability internetReachability();
// Recorded and logged; nothing is opened.
void OpenURL(const std::string& url);
void Quit();
bool quitRequested();
ApplicationState& state();
}  // namespace Application

}  // namespace engine
