#pragma once
#include <functional>
#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsConfig.h"

namespace sdk::ads {

// Entry points of the mobile ads SDK for the current engine.
class MobileAds {
public:
    // Calls back once, on the SDK thread, with the state of every configured adapter.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);

    // Replaces the simulation's configuration (and reseeds it). The default fills every
    // format after 0.3 s.
    static void Configure(const AdsConfig& config);
    // Reads a JSON configuration; each problem is logged as a warning naming the field
    // and that field keeps its default. False when there was any problem.
    static bool ConfigureFromFile(const std::string& path);
    static AdsConfig configuration();

    // The simulated network, shared by every SDK stand-in; switchable at any time.
    static void SetNetworkAvailable(bool available);
    static bool networkAvailable();
};

}  // namespace sdk::ads
