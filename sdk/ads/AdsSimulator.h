#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsConfig.h"
#include "sdk/ads/ConsentTypes.h"
#include "sdk/core/SdkHost.h"

namespace engine {
class Engine;
}

namespace sdk::ads {

class FullScreenAd;

// The simulated ad network behind the ad classes of one engine: configuration, the seeded
// draws for fill and show failures, and the consent state. Every draw happens when the
// game makes its call (one per request, one per show), so the same calls in the same
// order give the same outcomes.
class AdsSimulator {
public:
    // One call the game made into the ad SDK ("load", "show", "hide"), or the SDK's answer
    // ("loaded", "load-failed", "shown" as the viewer takes the ad, "show-failed"); detail
    // carries the error.
    struct AdCall {
        std::string call;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        std::string detail;
    };
    // Hears every call, on the thread that made it (answers on the SDK thread); one at a time.
    using CallObserver = std::function<void(const AdCall&)>;
    void SetCallObserver(CallObserver observer);
    void Report(const AdCall& call);

    AdsSimulator(engine::Engine& engine, std::shared_ptr<SdkHost> host);

    static std::shared_ptr<AdsSimulator> Of(engine::Engine& engine);
    static std::shared_ptr<AdsSimulator> Current();

    // Replaces the configuration, reseeds the draws and sets the network switch.
    void Configure(const AdsConfig& config);
    // Changes the configuration in place: the draws go on, scripts restart.
    void Update(const std::function<void(AdsConfig&)>& change);
    AdsConfig config() const;
    SdkHost& host() { return *host_; }
    std::weak_ptr<SdkHost> weakHost() const { return host_; }

    // Loads before the first Initialize fail (Internal, "not initialized"), as the real SDK's.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool initialized() const;


    // Decides a request now; `deliver` runs on the SDK thread after the format's latency
    // with an error, or without one and with the response of the filled request. The
    // network is checked when the answer arrives.
    using LoadDelivery =
        std::function<void(std::optional<LoadAdError> error, ResponseInfo response)>;
    void Load(AdFormat format, const std::string& adUnitId, LoadDelivery deliver);

    struct TimedStep {
        double delaySeconds;
        ViewerStep step;
        // The step happens (the viewer leaves the ad) but raises no event.
        bool silent = false;
    };
    struct ShowPlan {
        std::optional<AdError> failure;
        double failureDelaySeconds = 0;
        std::vector<TimedStep> steps;  // delays from the show
        AdValue value;
        Reward reward;
        // The ad covers (pauses) the game from its first opening to its first closing.
        bool covers = false;
    };
    // The viewer's events for one show of `format`.
    ShowPlan PlanShow(AdFormat format, bool rewarded, const std::string& adUnitId = {});

    // The full-screen ad the viewer is looking at, if any. Ending it early stands for the
    // viewer: `watched` plays the rest at once (reward, then close), otherwise the viewer
    // closes it now and earns nothing. Runs at the next frame; false when no ad is up.
    void SetCurrentAd(std::weak_ptr<FullScreenAd> ad);
    std::shared_ptr<FullScreenAd> currentAd() const;
    bool EndCurrentAd(bool watched);

    // A full-screen ad starts or stops covering the game (pausing it on the main thread).
    void Cover(bool covering);

    // ---- consent ------------------------------------------------------------------------
    void UpdateConsent(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<FormError>)> done);
    ConsentStatus consentStatus() const;
    bool consentFormAvailable() const;
    void LoadConsentForm(std::function<void(std::optional<FormError>)> done);
    // Runs `dismissed` when the simulated user leaves the form.
    void ShowConsentForm(std::function<void(std::optional<FormError>)> dismissed);
    void ResetConsent();

    static constexpr const char* kConsentStatusKey = "sdk.ads.consentStatus";

private:
    double Draw();
    ShowPlan DrawShow(AdFormat format, bool rewarded);
    void SetConsentStatus(ConsentStatus status);

    engine::Engine& engine_;
    std::shared_ptr<SdkHost> host_;
    mutable std::mutex mutex_;
    AdsConfig config_;
    engine::Random random_;
    std::uint64_t responses_ = 0;
    std::array<std::size_t, 5> scriptUsed_{};
    std::weak_ptr<FullScreenAd> current_;
    int covering_ = 0;

    std::mutex observerMutex_;
    CallObserver observer_;

    bool initialized_ = false;

    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    bool consentInfoUpdated_ = false;
    bool formAvailable_ = false;
};

}  // namespace sdk::ads
