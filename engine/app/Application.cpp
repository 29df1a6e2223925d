/*
 * Gives game code free functions over the application state of the current engine. Each call looks
 * the state up afresh, so nothing is cached here and the answers follow whichever engine is
 * current. Setters store their value as given, while opening a URL and quitting are handed on to
 * ApplicationState.
 */
#include "engine/app/Application.h"

namespace engine::Application {

ApplicationState& state() { return Engine::current().Service<ApplicationState>(); }

int targetFrameRate() { return state().targetFrameRate; }
void SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
const std::string& identifier() { return state().identifier; }
const std::string& version() { return state().version; }
int buildNumber() { return state().buildNumber; }
const std::string& productName() { return state().productName; }
RuntimePlatform platform() { return state().platform; }
bool isMobilePlatform() {
    RuntimePlatform p = state().platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool isFocused() { return state().isFocused; }
bool runInBackground() { return state().runInBackground; }
void SetRunInBackground(bool run) { state().runInBackground = run; }
NetworkReachability internetReachability() { return state().internetReachability; }
void OpenURL(const std::string& url) { state().OpenURL(url); }
void Quit() { state().Quit(); }
// Asked of the engine directly, because ApplicationState::Quit only forwards the request there and
// keeps no flag.
bool quitRequested() { return Engine::current().quitRequested(); }

}  // namespace engine::Application
