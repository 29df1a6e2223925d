#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/FullScreenAd.h"

namespace sdk::ads {

// A full-screen video that pays the viewer a reward.
class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error)>;

    // Calls back exactly once, on the SDK thread, with an ad or an error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
        (void)request;
        LoadAs<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(callback));
    }
    // `onEarned` runs on the SDK thread when the viewer earns the reward.
    void Show(std::function<void(Reward)> onEarned) { ShowAd(true, std::move(onEarned)); }

private:
    friend class FullScreenAd;
    RewardedAd(std::string adUnitId, ResponseInfo response, std::weak_ptr<AdsSimulator> simulator)
        : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId), std::move(response),
                       std::move(simulator)) {}
};

}  // namespace sdk::ads
