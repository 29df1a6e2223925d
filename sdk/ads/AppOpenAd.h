#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/FullScreenAd.h"

namespace sdk::ads {

// A full-screen ad shown when the player returns to the app. It may be shown at any age;
// the caller decides when a loaded one is too old.
class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;

    // Calls back exactly once, on the SDK thread, with an ad or an error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
        (void)request;
        LoadAs<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(callback));
    }
    void Show() { ShowAd(false, nullptr); }

private:
    friend class FullScreenAd;
    AppOpenAd(std::string adUnitId, ResponseInfo response, std::weak_ptr<AdsSimulator> simulator)
        : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId), std::move(response),
                       std::move(simulator)) {}
};

}  // namespace sdk::ads
