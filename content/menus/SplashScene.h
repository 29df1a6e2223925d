#pragma once

namespace content {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr int kSplashBuildIndex = 0;

// The boot scene: the run's sound manager, the analytics, and the splash screen that loads
// the menu behind its loading screen.
void BuildSplash();

}  // namespace content
