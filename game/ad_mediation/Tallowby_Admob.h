#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/ad_mediation/Tw_AdmobEvents.h"
#include "game/shared/AdType.h"
#include "sdk/ads/AdTypes.h"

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
// Failures never switch a format off: a failed load or show leaves the slot able to load
// again, retried after a growing pause and as soon as the network comes back.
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
    // and close takes one away (never below empty); a failure clears the list and retries.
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
    void BindFullScreen(const std::shared_ptr<Slot>& slot);
    void OnOpened(Slot& slot);
    void OnClosed(Slot& slot);
    void OnFailedToShow(Slot& slot, const std::string& error);
    void OnImpression(Slot& slot);
    void OnEarned(Slot& slot, double amount, const std::string& type);
    void Pay(Slot& slot);
    void FullScreenOpened();
    void FullScreenClosed();
    void TierFailed(Format format);
    void ScheduleRetry(Format format);
    void LoadFormat(Format format);
    void AnyFullScreenShow();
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
    std::shared_ptr<Slot> interstitialSlot_;
    std::shared_ptr<Slot> rewardedSlot_;
    std::shared_ptr<Slot> rewardedInterstitialSlot_;
    // Ads being shown (consumed): their late events still count for their own show.
    std::vector<std::shared_ptr<Slot>> showing_;
    std::array<int, kFormats> failures_{};
    std::array<bool, kFormats> retryPending_{};
    bool banner1Wanted_ = false;
    bool banner2Wanted_ = false;
};

}  // namespace game::Tallowby_Mediation
