#pragma once
#include <array>
#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/ad_mediation/Tw_AdmobEvents.h"
#include "game/shared/AdType.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace sdk {
template <class T>
class Task;
}
namespace sdk::ads {
class BannerView;
class FullScreenAd;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
}  // namespace sdk::ads

namespace game::Tallowby_Mediation {

// The run's one ad component: interstitials, rewarded videos, rewarded interstitials and
// the three banners through the mobile ads SDK, with pacing and the ads switch from remote
// configuration. Its object survives scene loads; a second one (made by a later scene's
// content) removes itself.
//
// Threads: the SDK calls back on its own thread; every handler hands its work, log line
// included, to the main thread before it touches anything.
//
// Rewards: every rewarded show carries its own callback, paid once, on the main thread,
// when the viewer earns the reward (whether that comes before or after the close); a show
// that is closed early or fails pays nothing, and events of another show never reach it.
//
// Failures: a failed interstitial show, or a failed rewarded-video load or show, switches
// that format's tier off and calls its fall-over list (whose loads then refuse). The switch
// lasts only until the next spaced retry, the network coming back, or a player asking for
// a rewarded video: each turns the tier on again and loads. Every other failed load leaves
// its slot NoInventory, retried the same way.
class Tallowby_Admob : public Tw_AdsCall {
public:
    // ---- editor data (unit ids come from configuration; they are never logged) ----------
    std::string admobAppID;
    std::string banner1;
    std::string banner2;
    std::string interstitialID;
    std::string rewardedVideo;
    std::string bigBannerID;
    std::string rewardInterstitial;
    // Top corners, clear of the HUD's controls.
    sdk::ads::AdPosition banner1_Position = sdk::ads::AdPosition::TopLeft;
    sdk::ads::AdPosition banner2_Position = sdk::ads::AdPosition::TopRight;

    static inline bool isSmallBannerLoadedFirst = false;
    static inline bool isSmallBannerLoadedSecond = false;
    static inline bool isMediumBannerLoaded = false;

    // Remote-config key of the ads switch.
    std::string ADSSwitch = "ServeAds";
    bool ServerAds = true;
    std::string AdFrequencyTime = "AdFrequencyTime";
    float AdFrequency = 20;
    float CurrentTime = 0;
    static inline float SpecialOfferTime = 90;
    std::string SpecialOfferTimerKey = "SpecialOfferTimerKey";
    // Asks the player to update, with "Update" and "Later" buttons (bound by content).
    engine::Ref<engine::GameObject> UpdatePanel;
    // The notice during the two seconds before an interstitial.
    engine::Ref<engine::GameObject> AdBreakpanel;
    std::string UpdateVersionCode = "UpdateVersionCode";
    float RemoteVersionCode = 0;
    // Where the update button sends the player.
    std::string UpdateUrl;

    static engine::Ref<Tallowby_Admob> instance;

    std::shared_ptr<sdk::ads::BannerView> SmallBanner_L_Medium_Ecpm;
    std::shared_ptr<sdk::ads::BannerView> SmallBanner_R_Medium_Ecpm;
    std::shared_ptr<sdk::ads::BannerView> MediumBannerMediumEcpm;

    // True keeps the mediation's log lines out of the engine log (copied from
    // disbaleLogMode when the component is created).
    static inline std::atomic<bool> Logs{false};

    std::shared_ptr<sdk::ads::InterstitialAd> Interstitial_High_Ecpm;
    // Requests in flight per format: each request adds its load, each impression, display
    // and close takes one away (never below empty); the tier switch calls and empties it.
    static inline std::vector<std::function<void()>> Int_FallOver;
    static inline bool Interstitial_HighEcpm = true;
    // The callback of the rewarded show in progress, if any.
    static inline RewardUserDelegate NotifyReward;
    std::shared_ptr<sdk::ads::RewardedAd> rewardBasedVideo;
    static inline std::vector<std::function<void()>> RewardVideo_FallOver;
    static inline bool RewardVideo_High_Ecpm = true;
    std::shared_ptr<sdk::ads::RewardedInterstitialAd> rewardedInterstitialAd;
    bool rewardedInterstitialHighECPMLoaded = false;
    static inline bool isFirebaseInitialized = false;

    // ---- lifecycle ----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Back from an ad's own screen: an ad whose close never came is closed now.
    void OnApplicationPause(bool paused) override;

    // ---- full-screen ads ----------------------------------------------------------------
    bool checkInterstitialAD() override;
    void loadInterstitialAD() override;
    void showInterstitialAD(std::string_view Placement) override;
    void LoadInter();
    bool checkRewardAD() override;
    void loadRewardVideoAD() override;
    void showRewardVideo(RewardUserDelegate _delegate) override;
    bool checkRewardIntAD() override;
    void loadRewardInt() override;
    void showRewardInt(RewardUserDelegate _delegate) override;
    void showRewardednterstitialAD(RewardUserDelegate _delegate) override;

    // ---- banners ------------------------------------------------------------------------
    bool checkSmallFirstBannerAD() override;
    void loadBanner1() override;
    void showBanner1() override;
    void hideBanner1() override;
    bool checkSmallSecondBannedAD() override;
    void loadBanner2() override;
    void showBanner2() override;
    void hideBanner2() override;
    bool checkBigBannerAD() override;
    void loadBigBannerAD() override;
    void showBigBannerAD(sdk::ads::AdPosition pos) override;
    void hideBigBanner() override;
    void ShowBanner();

    // ---- remote configuration -----------------------------------------------------------
    void FetchDataAsync();
    void DisplayData();

    // The update panel's buttons.
    void UpdateNow();
    void UpdateLater();

    bool isAdmobInitialized() const { return isAdmobInitialized_; }
    // Rewards paid by this component's shows so far.
    int rewardsPaid() const { return rewardsPaid_; }
    // A full-screen ad of this component is up (opened and not yet closed).
    bool fullScreenAdShowing() const { return fullScreenOpen_ > 0; }

    // Back to the class-wide values of a fresh start (a new engine run in the same process).
    static void ResetStatics();

    // What one loaded full-screen ad went through; its handlers share it, and nothing of
    // another ad. Main thread only.
    struct Slot;

private:
    enum class Format { Interstitial, Rewarded, RewardedInterstitial };
    static constexpr int kFormats = 3;
    // The fixed texts and events of one format.
    struct Rules;
    // What a format asks for next: its tier's switch, the fall-over list and the slot state.
    struct Tier;
    // One format's loaded ad and its request and retry bookkeeping.
    struct FormatState {
        std::shared_ptr<Slot> ready;
        std::uint64_t requests = 0;
        int failures = 0;
        bool retryPending = false;
    };
    // How a show reports itself and what it pays.
    struct ShowSpec {
        ShowSpec(std::optional<Tw_AdmobEvents> willDisplay, std::optional<AdType> monetization,
                 std::string placement, std::optional<sdk::analytics::AdType> gaType,
                 std::string gaPlacement, RewardUserDelegate reward = nullptr,
                 bool payOnOpen = false)
            : willDisplay(willDisplay),
              monetization(monetization),
              placement(std::move(placement)),
              gaType(gaType),
              gaPlacement(std::move(gaPlacement)),
              reward(std::move(reward)),
              payOnOpen(payOnOpen) {}
        std::optional<Tw_AdmobEvents> willDisplay;
        std::optional<AdType> monetization;
        std::string placement;
        std::optional<sdk::analytics::AdType> gaType;
        std::string gaPlacement;
        RewardUserDelegate reward;
        bool payOnOpen = false;
    };

    static const Rules& RulesOf(Format format);
    static Tier TierOf(Format format);
    FormatState& State(Format format) { return formats_[static_cast<std::size_t>(format)]; }

    void InitAdmob();
    void MediationAdapterConsent(std::string_view className);
    // The banners and the rewarded formats, each unless it is loaded or pending.
    void RequestStartupAds();
    void InitializeFirebase();
    void FetchComplete(bool canceled, bool faulted);

    engine::Routine ShowInterstitialRoutine(std::string placement);
    engine::Routine RetryLater(Format format, double seconds);
    engine::Routine CloseLeftOvers();

    bool Reachable() const;
    // Whether a load of `format` may go out now (the SDK is ready, nothing is loaded or
    // pending, the network is there and the tier is on).
    bool MayLoad(Format format, bool loaded) const;
    template <class Ad, std::shared_ptr<Ad> Tallowby_Admob::*Field>
    void Request(Format format, const std::string& unit);
    void OnLoad(Format format, std::uint64_t request,
                const std::shared_ptr<sdk::ads::FullScreenAd>& ad,
                const std::optional<sdk::ads::LoadAdError>& error);
    // The loaded ad of `format` as the SDK's common type, and dropping it.
    std::shared_ptr<sdk::ads::FullScreenAd> LoadedAd(Format format) const;
    void ForgetAd(Format format);
    void Present(Format format, ShowSpec spec);
    template <class Ad>
    void ShowRewarded(const std::shared_ptr<Ad>& ad, const std::shared_ptr<Slot>& slot);
    // A show found nothing to show: the toast (rewarded kinds), the fail-over report.
    void NothingToShow(AdType type, std::string_view status, const char* toast);

    void BindFullScreen(const std::shared_ptr<Slot>& slot);
    void OnOpened(Slot& slot);
    void OnClosed(Slot& slot);
    void OnFailedToShow(Slot& slot, const std::string& error);
    void OnImpression(Slot& slot);
    void OnEarned(Slot& slot, double amount, const std::string& type);
    void Pay(Slot& slot);
    // The slot state follows this ad's events only until a newer request of its format.
    void SetStatus(const Slot& slot, AdsLoadingStatus status);
    void FullScreenOpened();
    void FullScreenClosed();
    void TierSwitch(Format format);
    void ScheduleRetry(Format format);
    // The tier back on, and a load.
    void Rearm(Format format);
    void RearmFailed();
    void LoadFormat(Format format);
    bool IsCurrent(const Slot& slot) const;

    void BindSmallBanner(const std::shared_ptr<sdk::ads::BannerView>& view, bool first);
    void BindMediumBanner(const std::shared_ptr<sdk::ads::BannerView>& view);
    void ShowSmall(bool first);
    void HideSmall(bool first);
    void LoadSmall(bool first);

    bool isAdmobInitialized_ = false;
    bool interstitialWanted_ = false;
    bool initStarted_ = false;
    bool initDone_ = false;
    bool duplicate_ = false;
    bool wasReachable_ = true;
    int fullScreenOpen_ = 0;
    int rewardsPaid_ = 0;
    std::array<FormatState, kFormats> formats_{};
    // Ads being shown (consumed): their late events still count for their own show.
    std::vector<std::shared_ptr<Slot>> showing_;
};

}  // namespace game::Tallowby_Mediation
