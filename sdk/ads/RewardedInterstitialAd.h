#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/FullScreenAd.h"

namespace sdk::ads {

// An interstitial that pays a reward, shown without an opt-in.
class RewardedInterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad,
                                            std::optional<LoadAdError> error)>;

    // Calls back exactly once, on the SDK thread, with an ad or an error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
        (void)request;
        LoadAs<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, adUnitId,
                                       std::move(callback));
    }
    // `onEarned` runs on the SDK thread when the viewer earns the reward.
    void Show(std::function<void(Reward)> onEarned) { ShowAd(true, std::move(onEarned)); }

private:
    friend class FullScreenAd;
    RewardedInterstitialAd(std::string adUnitId, ResponseInfo response,
                           std::weak_ptr<AdsSimulator> simulator)
        : FullScreenAd(AdFormat::RewardedInterstitial, std::move(adUnitId), std::move(response),
                       std::move(simulator)) {}
};

}  // namespace sdk::ads
