#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "sdk/ads/SampleAdUnits.h"

namespace sdk::ads {
class AppOpenAd;
}

namespace game {

// Shows an app-open ad when the player comes back to the game, while one is loaded and
// younger than four hours. Never right after (or during) another full-screen ad: the
// mediation tells it when one opens and closes. It loads its ad once the SDK is ready and
// again on a return that finds none (or an expired one).
class Tw_appOpenHandler : public engine::Behaviour {
public:
    static constexpr std::chrono::hours kAdLifetime{4};
    // A return within this long after a full-screen ad closed is that ad's own return.
    static constexpr double kAfterFullScreenSeconds = 1.0;

    std::string _adUnitId = sdk::ads::SampleAdUnits::kAppOpen;
    std::shared_ptr<sdk::ads::AppOpenAd> appOpenAd;
    std::chrono::system_clock::time_point _expireTime{};
    engine::Ref<Tw_AdsCall> handler;
    // Set by every full-screen show; the next return shows no app-open ad.
    bool AdShowing = false;

    static engine::Ref<Tw_appOpenHandler> Instance;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void LoadAppOpenAd();
    void ShowAppOpenAd();
    bool IsAdAvailable() const;

    void FullScreenAdOpened();
    void FullScreenAdClosed();
    bool fullScreenAdOpen() const { return fullScreenOpen_ > 0; }

private:
    void BindEvents(const std::shared_ptr<sdk::ads::AppOpenAd>& ad);
    bool JustAfterFullScreen() const;

    int fullScreenOpen_ = 0;
    engine::Ticks lastFullScreenClose_ = -1;
    bool loading_ = false;
    bool showing_ = false;
    bool duplicate_ = false;
    // Whether each small banner was up before the ad hid it.
    bool banner1WasShown_ = false;
    bool banner2WasShown_ = false;
};

}  // namespace game
