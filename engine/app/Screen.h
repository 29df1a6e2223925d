#pragma once
#include "engine/app/ApplicationState.h"

namespace engine {

namespace Screen {
int width();
int height();
Resolution currentResolution();
// Seconds, or SleepTimeout::NeverSleep / SystemSetting.
int sleepTimeout();
void SetSleepTimeout(int timeout);
ScreenOrientation orientation();
void SetOrientation(ScreenOrientation orientation);
float dpi();
void SetResolution(int width, int height);
}  // namespace Screen

}  // namespace engine
