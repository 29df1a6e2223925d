/*
 * Reads and writes the screen fields of the current engine's ApplicationState, which is looked up
 * on each call.
 */
#include "engine/app/Screen.h"

namespace engine::Screen {

namespace {
ApplicationState& S() { return Engine::current().Service<ApplicationState>(); }
}  // namespace

int width() { return S().screenWidth; }
int height() { return S().screenHeight; }
Resolution currentResolution() { return S().currentResolution; }
int sleepTimeout() { return S().sleepTimeout; }
void SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }
ScreenOrientation orientation() { return S().orientation; }
void SetOrientation(ScreenOrientation orientation) { S().orientation = orientation; }
float dpi() { return S().dpi; }
// Changes only the width and height fields; currentResolution keeps its own size and refresh rate.
void SetResolution(int width, int height) {
    S().screenWidth = width;
    S().screenHeight = height;
}

}  // namespace engine::Screen
