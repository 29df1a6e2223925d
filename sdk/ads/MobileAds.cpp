/*
 * Forwards each call to shared state behind the current AdsSimulator or SdkHost; nothing is stored
 * here. Ad configuration goes to the simulator, while the network switch goes to the host.
 */
#include "sdk/ads/MobileAds.h"

#include <vector>

#include "engine/log/Log.h"
#include "sdk/ads/AdsSimulator.h"

namespace sdk::ads {

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdsSimulator::Current()->Initialize(std::move(onComplete));
}

void MobileAds::Configure(const AdsConfig& config) {
    AdsSimulator::Current()->Configure(config);
}

bool MobileAds::ConfigureFromFile(const std::string& path) {
    std::vector<std::string> problems;
    AdsConfig config = AdsConfig::FromFile(path, problems);
    for (const auto& p : problems) engine::Log::Warning("ads config: " + p);
    // Applied even when problems were found, so false from this method means "configured, with
    // some defaults kept", not "left unchanged".
    Configure(config);
    return problems.empty();
}

AdsConfig MobileAds::configuration() {
    return AdsSimulator::Current()->config();
}

void MobileAds::SetNetworkAvailable(bool available) {
    SdkHost::Current()->SetNetworkAvailable(available);
}

bool MobileAds::networkAvailable() {
    return SdkHost::Current()->networkAvailable();
}

}  // namespace sdk::ads
