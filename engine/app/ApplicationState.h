#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Screen sleep timeouts besides a number of seconds.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

struct RefreshRate {
    std::uint32_t numerator = 60;
    std::uint32_t denominator = 1;
    double value() const { return denominator ? static_cast<double>(numerator) / denominator : 0.0; }
};

struct Resolution {
    int width = 1920;
    int height = 1080;
    RefreshRate refreshRateRatio;
    // Rounded to whole hertz, as older code reads it.
    int refreshRate() const { return static_cast<int>(refreshRateRatio.value() + 0.5); }
};

// Per-engine device and application facts, and the requests the game makes of the device.
// Everything is a plain field that tests and the scenario runner set; the facades
// (Application, Screen, QualitySettings, SystemInfo, WallClock) read and write it.
class ApplicationState : public EngineService {
public:
    explicit ApplicationState(Engine& engine);

    // ---- application ----
    std::string identifier = "com.citydrive.game";
    std::string version = "1.0";
    int buildNumber = 1;
    std::string productName = "citydrive";
    std::string companyName = "citydrive";
    RuntimePlatform platform = RuntimePlatform::Android;
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool isFocused = true;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> openedUrls;

    // The user sending the application to the background (true) and back. Tells every
    // behaviour that listens, through the engine, and tracks focus.
    void SetPaused(bool paused);
    // Another screen of the application itself (a full-screen ad) covering the game. The
    // game counts as paused while the user is away or it is covered, so coming back while
    // an ad is still up does not resume it.
    void SetCovered(bool covered);
    bool userPaused() const { return userPaused_; }
    bool covered() const { return covered_; }
    void OpenURL(std::string url);
    void Quit();

    // ---- device ----
    int systemMemorySize = 3072;  // MB
    int processorCount = 8;
    int graphicsMemorySize = 1024;  // MB
    std::string deviceModel = "citydrive headless";
    std::string operatingSystem = "Android OS 13";

    // ---- screen ----
    int screenWidth = 1920;
    int screenHeight = 1080;
    Resolution currentResolution;
    int sleepTimeout = SleepTimeout::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    float dpi = 440;
    void SetRefreshRate(std::uint32_t numerator, std::uint32_t denominator = 1) {
        currentResolution.refreshRateRatio = {numerator, denominator};
    }

    // ---- quality ----
    std::vector<std::string> qualityNames{"Low", "Medium", "High"};
    int qualityLevel = 2;
    int vSyncCount = 0;
    // Out-of-range levels clamp to the list.
    void SetQualityLevel(int level);

    // ---- wall clock ----
    // The date and time the device shows: a fixed start (so runs repeat) plus the engine's
    // unscaled time plus whatever tests skip ahead, e.g. hours spent in the background.
    std::chrono::system_clock::time_point wallClockStart = std::chrono::system_clock::time_point{std::chrono::seconds{1'735'689'600}};
    std::chrono::milliseconds wallClockSkip{0};
    std::chrono::minutes utcOffset{0};
    std::chrono::system_clock::time_point UtcNow() const;

private:
    void ApplyPause();

    Engine& engine_;
    bool userPaused_ = false;
    bool covered_ = false;
};

}  // namespace engine
