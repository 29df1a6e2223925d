#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/FullScreenAd.h"

namespace sdk::ads {

// A full-screen ad shown between screens.
class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;

    // Calls back exactly once, on the SDK thread, with an ad or an error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
        (void)request;
        LoadAs<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(callback));
    }
    void Show() { ShowAd(false, nullptr); }

private:
    friend class FullScreenAd;
    InterstitialAd(std::string adUnitId, ResponseInfo response,
                   std::weak_ptr<AdsSimulator> simulator)
        : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), std::move(response),
                       std::move(simulator)) {}
};

}  // namespace sdk::ads
