/*
 * Loads and shows interstitial, rewarded and rewarded interstitial ads through the ads SDK, and
 * applies the remote configuration that governs them. A ready adapter switches loading on; Request
 * then asks for an ad, OnLoad wraps the answer in a Slot, Present moves that slot to showing_, and
 * the ad's events drive reward, status and reload. SDK callbacks are handed over with OnMain
 * before they touch state. Formats differ only by their Rules and Tier, so one set of handlers
 * serves them. Request numbers and slot identity decide whether an event may still change
 * anything.
 */
#include "game/ad_mediation/Tallowby_Admob.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/app/ApplicationState.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/ad_mediation/Tallowby_Logger.h"
#include "game/ad_mediation/Tallowby_Logging.h"
#include "game/ad_mediation/SdkHandoff.h"
#include "game/ad_mediation/Tw_appOpenHandler.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/RemoteConfigValues.h"
#include "game/gameplay/Logger.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "packages/toast/Toast.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MainThreadExecutor.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"
#include "sdk/ads/SampleAdUnits.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace game::Tallowby_Mediation {

using E = Tw_AdmobEvents;
using GaType = sdk::analytics::AdType;
using SdkHandoff::OnMain;
using SdkHandoff::ResponseText;

engine::Ref<Tallowby_Admob> Tallowby_Admob::instance;

// The record of one loaded ad, made in OnLoad and shared by the ad's handlers. It waits in its
// format's ready field, moves to showing_ in Present, and leaves there on close or failure. The
// flags make each doubled event harmless to the state.
struct Tallowby_Admob::Slot {
    Format format = Format::Interstitial;
    // The ad's own handlers hold the slot, so the slot must not hold the ad.
    std::weak_ptr<sdk::ads::FullScreenAd> ad;
    // Reported once, when the ad has opened.
    std::optional<AdType> monetization;
    std::string placement;
    // Empty when opening should send no design event; rewarded video leaves it empty because
    // OnEarned sends that event itself.
    std::optional<GaType> gaType;
    std::string gaPlacement;
    // The reward of this show; paid at most once. The combined show pays when its
    // interstitial opens, rewarded formats when the viewer earns the reward.
    RewardUserDelegate reward;
    bool payOnOpen = false;
    // Set by Present; OnOpened and OnClosed ignore an ad that was never presented.
    bool shown = false;
    bool opened = false;
    bool closed = false;
    bool failed = false;
    bool earned = false;
    // Kept apart from closed, so that a reward arriving after the close can still be paid, but
    // only once.
    bool paid = false;
    // Which request of its format brought the ad.
    std::uint64_t request = 0;
};

namespace {

// First retry after a failure, doubling up to the cap.
constexpr double kFirstRetrySeconds = 5;
constexpr double kMaxRetrySeconds = 60;
// How long the ad break notice stands before the interstitial is presented.
constexpr int kAdBreakMilliseconds = 2000;
// Counted from the show attempt, not from the close, so the next request may go out while the ad
// is still on screen.
constexpr double kLoadInterAfterShowSeconds = 3;
// Time given to the SDK's own close event after the player returns, before CloseLeftOvers closes
// the slot itself.
constexpr int kLostCloseMilliseconds = 1000;
constexpr const char* kNoVideo = " No Video Ads Available";

// The amount stays in micros, undivided, followed by the currency code.
std::string Money(const sdk::ads::AdValue& value) {
    return std::to_string(value.valueMicros) + " " + value.currencyCode;
}

// Null while no manager is alive, so callers test the result before reporting.
AnalyticsManager* Analytics() {
    return AnalyticsManager::Instance.get();
}

void FailOver(AdType type, std::string_view status) {
    if (AnalyticsManager* analytics = Analytics()) analytics->ADsFailOverEvent(type, status);
}

// The entries of one list all reload the same format, so it does not matter which one goes. A
// request adds one entry while impression, opening and closing each try to remove one, so an empty
// list is a normal case.
void RemoveOne(std::vector<std::function<void()>>& list) {
    if (!list.empty()) list.pop_back();
}

// Returning from the ad about to show is no return to the game.
void MarkAppOpenShowing() {
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get()) appOpen->AdShowing = true;
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------

void Tallowby_Admob::Awake() {
    if (Tallowby_Admob* first = instance.get(); first && first != this) {
        // Start, OnDestroy and OnApplicationPause return early on this flag, so the surplus object
        // neither starts the SDK nor clears the living instance.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    // The class-wide state belongs to the run of the living instance; a new run (a new
    // engine in the same process) starts it afresh.
    if (!instance) ResetStatics();
    instance = this;
    engine::Engine::current().Service<engine::ApplicationState>().sleepTimeout =
        engine::SleepTimeout::NeverSleep;
    engine::DontDestroyOnLoad(gameObject());
    // Stored after ResetStatics, which sets the flag to false and would undo this.
    Logs.store(disbaleLogMode);
    // The sample units replace the configured ids here, before Start, because the loads read these
    // members when they make a request. All three banner positions share one sample unit.
    if (testingMode) {
        namespace sample = sdk::ads::SampleAdUnits;
        admobAppID = sample::kApplicationId;
        banner1 = banner2 = bigBannerID = sample::kBanner;
        interstitialID = sample::kInterstitial;
        rewardedVideo = sample::kRewarded;
        rewardInterstitial = sample::kRewardedInterstitial;
    }
    // Seeds the comparison in Update, so a game that starts online does not take its first frame
    // for a return of the network.
    wasReachable_ = Reachable();
}

// Ads do not wait for the remote configuration: the SDK is started first, and InitAdmob is called
// again once the fetch has an outcome.
void Tallowby_Admob::Start() {
    if (duplicate_) return;
    InitAdmob();
    InitializeFirebase();
}

// Banner views are released explicitly here. The instance is cleared only if it still points to
// this object, so a later holder keeps its place.
void Tallowby_Admob::OnDestroy() {
    if (duplicate_) return;
    for (auto* view : {&SmallBanner_L_Medium_Ecpm, &SmallBanner_R_Medium_Ecpm,
                       &MediumBannerMediumEcpm})
        if (*view) (*view)->Destroy();
    if (instance.get() == this) instance = nullptr;
}

// Run by Awake when no instance lives. The fall-over entries refer to the component that queued
// them, so lists left from an earlier run are emptied, and both tier switches start on.
void Tallowby_Admob::ResetStatics() {
    instance = nullptr;
    isSmallBannerLoadedFirst = isSmallBannerLoadedSecond = isMediumBannerLoaded = false;
    SpecialOfferTime = 90;
    Logs.store(false);
    Int_FallOver.clear();
    RewardVideo_FallOver.clear();
    Interstitial_HighEcpm = RewardVideo_High_Ecpm = true;
    NotifyReward = nullptr;
    isFirebaseInitialized = false;
    ResetStatus();
}

void Tallowby_Admob::Update() {
    // Seconds since the last interstitial was started; showInterstitialAD measures AdFrequency
    // against this and sets it back to 0.
    CurrentTime += engine::Time::deltaTime();
    // Coming back online: every slot that should hold an ad asks again.
    const bool reachable = Reachable();
    // Only the change from offline to online acts, not every online frame. The start-up requests
    // serve empty formats, and RearmFailed adds those whose tier is off or whose last load failed,
    // which may include the interstitial.
    if (reachable && !wasReachable_ && isAdmobInitialized_) {
        Tallowby_Logging::Log("TW_Network back: requesting ads again");
        RequestStartupAds();
        RearmFailed();
    }
    wasReachable_ = reachable;
}

void Tallowby_Admob::OnApplicationPause(bool paused) {
    // Only a return to the game with an ad still listed as showing needs the check; going to the
    // background does nothing.
    if (paused || duplicate_ || showing_.empty()) return;
    StartTask(CloseLeftOvers());
}

// Closes ads whose close event never came. Without it such a slot would stay in showing_, the
// full-screen count would stay raised and a rewarded format would not reload.
engine::Routine Tallowby_Admob::CloseLeftOvers() {
    // The SDK's own close, when it comes, comes with the return; a moment later it is lost.
    auto wait = engine::Delay(kLostCloseMilliseconds);
    co_await wait;
    // While something still covers the game the ad may be on screen, so nothing is closed by hand.
    const bool covered = engine::Engine::current().Service<engine::ApplicationState>().covered();
    if (covered) co_return;
    // A copy, because OnClosed erases the slot from showing_ and would invalidate a loop over the
    // list itself. The copied pointers also keep each slot alive while OnClosed uses it.
    auto open = showing_;
    for (const auto& slot : open)
        if (slot->opened && !slot->closed) {
            Tallowby_Logging::Log("TW_A full-screen ad went away without its close event");
            OnClosed(*slot);
        }
}

// Without a running engine the answer is false, so loads are refused as if offline.
bool Tallowby_Admob::Reachable() const {
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine && engine->Service<engine::ApplicationState>().internetReachability !=
                         engine::NetworkReachability::NotReachable;
}

// ---- initialisation ---------------------------------------------------------------------

void Tallowby_Admob::InitAdmob() {
    // The SDK starts once; later calls (after each remote-config outcome) only repeat the
    // first requests, which the loads refuse while they are pending or filled.
    if (initDone_) {
        if (isAdmobInitialized_) RequestStartupAds();
        return;
    }
    // initStarted_ covers the gap between the Initialize call and its callback: a second call in
    // that time neither starts the SDK again nor requests ads.
    if (initStarted_) return;
    initStarted_ = true;
    Tallowby_Logger::Tw_LogSender(E::Tw_Initializing);
    // The SDK may answer after this object is gone, so the callback holds a Ref that can be tested
    // instead of a bare this.
    engine::Ref<Tallowby_Admob> self(this);
    sdk::ads::MobileAds::Initialize([self](const sdk::ads::InitializationStatus& status) {
        OnMain(self, [status](Tallowby_Admob& admob) {
            // Set whatever the adapters report; whether ads may load is decided separately by
            // isAdmobInitialized_.
            admob.initDone_ = true;
            for (const auto& [className, adapter] : status.adapterStatusMap()) {
                // An adapter that is not ready is skipped and does not count towards switching ads
                // on.
                if (adapter.initializationState != sdk::ads::AdapterState::Ready) continue;
                Tallowby_Logger::Tw_LogSender(E::Tw_Initialized);
                admob.MediationAdapterConsent(className);
            }
            if (!admob.isAdmobInitialized_)
                Tallowby_Logging::Log("TW_No ready ad adapter; ads stay off");
        });
    });
}

// Switches ads on for the first ready adapter whose class name contains one of the two texts;
// others are ignored. Further matches repeat the start-up requests, which pending loads refuse.
void Tallowby_Admob::MediationAdapterConsent(std::string_view className) {
    const bool known = className.find("ExampleClass") != std::string_view::npos ||
                       className.find("MobileAds") != std::string_view::npos;
    if (!known) return;
    // Read before the flag is set, so the one-time work below runs for the first match only. The
    // flag itself must be set before the requests, because MayLoad refuses without it.
    const bool first = !isAdmobInitialized_;
    isAdmobInitialized_ = true;
    RequestStartupAds();
    if (!first) return;
    // Serves an interstitial request that loadInterstitialAD had to put off because the SDK was
    // not ready.
    if (interstitialWanted_) {
        interstitialWanted_ = false;
        loadInterstitialAD();
    }
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get())
        if (!appOpen->IsAdAvailable()) appOpen->LoadAppOpenAd();
}

// Meant to be called repeatedly. The interstitial is left out: it is requested through
// interstitialWanted_, by LoadInter, after a failed show attempt or by a retry.
void Tallowby_Admob::RequestStartupAds() {
    loadBanner1();
    loadBanner2();
    loadBigBannerAD();
    loadRewardInt();
    loadRewardVideoAD();
}

// ---- remote configuration ---------------------------------------------------------------

void Tallowby_Admob::InitializeFirebase() {
    auto& config = sdk::remoteconfig::RemoteConfig::DefaultInstance();
    // The built-in values are the defaults, so a key the server lacks keeps them.
    nlohmann::json defaults{{ADSSwitch, true},
                            {std::string(RemoteConfigValues::AdFrequencyTimeKey), 20},
                            {std::string(RemoteConfigValues::SpecialOfferTimerKey), 90}};
    engine::Ref<Tallowby_Admob> self(this);
    // First link of a chain: defaults, fetch, activation, DisplayData. Each link runs on the main
    // thread and stops if the component is gone.
    config.SetDefaultsAsync(defaults).ContinueWithOnMainThread([self](const sdk::Task<>&) {
        Tallowby_Admob* admob = self.get();
        if (!admob) return;
        Tallowby_Logging::Log("RemoteConfig configured and ready!");
        isFirebaseInitialized = true;
        admob->FetchDataAsync();
    });
}

void Tallowby_Admob::FetchDataAsync() {
    Tallowby_Logging::Log("Fetching data...");
    engine::Ref<Tallowby_Admob> self(this);
    sdk::remoteconfig::RemoteConfig::DefaultInstance().FetchAsync(0).ContinueWithOnMainThread(
        [self](const sdk::Task<>& task) {
            if (Tallowby_Admob* admob = self.get())
                admob->FetchComplete(task.isCanceled(), task.isFaulted());
        });
}

// The two flags only choose the log line; the branch follows the status the config object reports.
// Each status ends in InitAdmob, success by way of DisplayData, so a failed fetch does not keep
// ads from starting.
void Tallowby_Admob::FetchComplete(bool canceled, bool faulted) {
    if (canceled)
        Tallowby_Logging::Log("Fetch canceled.");
    else if (faulted)
        Tallowby_Logging::Log("Fetch encountered an error.");
    else
        Tallowby_Logging::Log("Fetch completed successfully!");
    auto& config = sdk::remoteconfig::RemoteConfig::DefaultInstance();
    const sdk::remoteconfig::ConfigInfo info = config.info();
    switch (info.lastFetchStatus) {
        case sdk::remoteconfig::LastFetchStatus::Success: {
            engine::Ref<Tallowby_Admob> self(this);
            // The result of the activation is not consulted: DisplayData runs whether or not new
            // values were activated.
            config.ActivateAsync().ContinueWithOnMainThread([self](const sdk::Task<bool>&) {
                Tallowby_Admob* admob = self.get();
                if (!admob) return;
                Tallowby_Logging::Log(
                    "Remote data loaded and ready (last fetch time " +
                    sdk::remoteconfig::RemoteConfig::DefaultInstance().info().fetchTime.ToString() +
                    ").");
                admob->DisplayData();
            });
            break;
        }
        case sdk::remoteconfig::LastFetchStatus::Failure:
            InitAdmob();
            if (info.lastFetchFailureReason == sdk::remoteconfig::FetchFailureReason::Throttled)
                Tallowby_Logging::Log("Fetch throttled until " + info.throttledEndTime.ToString());
            else
                Tallowby_Logging::Log("Fetch failed for unknown reason");
            break;
        case sdk::remoteconfig::LastFetchStatus::Pending:
            Tallowby_Logging::Log("Latest Fetch call still pending.");
            InitAdmob();
            break;
    }
}

// Brings the fetched values into force: read them, let test mode override, prompt for an update if
// required, report to analytics, then call InitAdmob.
void Tallowby_Admob::DisplayData() {
    Tallowby_Logging::Log("Current Data:");
    RemoteConfigValues values;
    // Filled from the current members first, so a value that Apply leaves untouched keeps its
    // present setting.
    values.ServeAds = ServerAds;
    values.AdFrequencyTime = static_cast<std::int64_t>(AdFrequency);
    values.SpecialOfferTime = static_cast<std::int64_t>(SpecialOfferTime);
    values.Apply(sdk::remoteconfig::RemoteConfig::DefaultInstance(), ADSSwitch);
    // Test mode overrules the server for these two only: ads are on, and an AdFrequency of 0
    // removes the interval check. The offer time and the version below still come from the
    // configuration.
    if (testingMode) {
        ServerAds = true;
        AdFrequency = 0;
    } else {
        ServerAds = values.ServeAds;
        AdFrequency = static_cast<float>(values.AdFrequencyTime);
    }
    SpecialOfferTime = static_cast<float>(values.SpecialOfferTime);
    // An absent version is stored as 0. The update check below uses the optional value itself, not
    // this member.
    RemoteVersionCode = static_cast<float>(values.UpdateVersionCode.value_or(0));
    Logger::ShowLog(" Special offer Time is " + std::to_string(values.SpecialOfferTime));
    const int build = engine::Engine::current().Service<engine::ApplicationState>().buildNumber;
    // A build number of 0 or less is passed as unknown instead of being compared as a real
    // version.
    if (values.UpdateRequired(build > 0 ? std::optional<std::int64_t>(build) : std::nullopt)) {
        if (engine::GameObject* panel = UpdatePanel.get()) panel->SetActive(true);
        // Game time stands still behind the panel until UpdateLater sets the scale back to 1.
        engine::Time::SetTimeScale(0);
    }
    // Written back so that analytics receives the settings in force, not the server's. In test
    // mode it reports ads on and a frequency of 0 even if the server sent 20.
    values.ServeAds = ServerAds;
    values.AdFrequencyTime = static_cast<std::int64_t>(AdFrequency);
    if (AnalyticsManager* analytics = Analytics())
        analytics->RemoteConfigEvent(values.EventParameters());
    InitAdmob();
}

// Does nothing without a URL. The panel stays open and the time scale is left as it is, so
// returning from the store finds the prompt still there.
void Tallowby_Admob::UpdateNow() {
    if (!UpdateUrl.empty()) engine::Engine::current().Service<engine::ApplicationState>().OpenURL(UpdateUrl);
}

void Tallowby_Admob::UpdateLater() {
    if (engine::GameObject* panel = UpdatePanel.get()) panel->SetActive(false);
    engine::Time::SetTimeScale(1);
}

// ---- the formats ------------------------------------------------------------------------

namespace {

// A message of the mediation: to the switched log, and for the interstitial also to
// analytics under a fixed name (the service drops names with spaces or SDK text).
struct Line {
    // Null means the format has no message for this event, and Say then does nothing.
    const char* text = nullptr;
    // Null sends the text to the log alone; only the interstitial rules set a name.
    const char* event = nullptr;
};

// The detail, such as an SDK error, is added to the text only and never to the event name.
void Say(const Line& line, const std::string& detail = {}) {
    if (!line.text) return;
    const std::string text = line.text + detail;
    if (line.event)
        Tallowby_Logger::Tw_LogEvent(text, line.event);
    else
        Tallowby_Logging::Log(text);
}

// An empty optional stands for an event that the format does not report.
void Send(const std::optional<E>& event) {
    if (event) Tallowby_Logger::Tw_LogSender(*event);
}

}  // namespace

// Everything in which the formats' event handling differs. The handlers read these values instead
// of branching on the format, so a change in behaviour usually belongs in the tables of RulesOf.
struct Tallowby_Admob::Rules {
    Line loadFailed, loaded, nullLoad, paid, impression, clicked, opened, closed, showFailed;
    const char* impressionLine;
    // Logged on the main thread before the close is reported.
    const char* closedLine;
    // Logged on the main thread when a show fails.
    const char* showFailedLine;
    std::optional<E> loadRequest, showCall, impressionEvent, displayed, closedEvent, noInventory;
    AdType adType;
    const char* failOverStatus;
    // NoInventory also marks the format for RearmFailed when the network returns; NotLoaded does
    // not.
    AdsLoadingStatus afterShowFailure;
    // The slot state follows the ad's open and close only while the tier is on.
    bool statusNeedsTier;
    // Applied in OnClosed, and only while the tier is on.
    bool destroyOnClose;
    // When false, closing does not request a new ad; the interstitial gets its next one from
    // LoadInter.
    bool reloadOnClose;
};

const Tallowby_Admob::Rules& Tallowby_Admob::RulesOf(Format format) {
    // The interstitial alone has analytics names for its messages. It is destroyed on close and
    // not reloaded there.
    static const Rules interstitial{
        .loadFailed = {"TW_Interstitial ad failed to load an ad with error : ",
                       "TW_Interstitial_LoadFailed"},
        .loaded = {"TW_Interstitial ad loaded with response : ", "TW_Interstitial_Loaded"},
        .nullLoad = {"TW_Unexpected error: Interstitial load event fired with null ad and null "
                     "error.",
                     "TW_Interstitial_NullLoad"},
        .paid = {"TW_Interstitial ad paid ", "TW_Interstitial_Paid"},
        .impression = {"TW_Interstitial ad recorded an impression.", "TW_Interstitial_Impression"},
        .clicked = {"TW_Interstitial ad was clicked.", "TW_Interstitial_Clicked"},
        .opened = {"TW_Interstitial ad full screen content opened.", "TW_Interstitial_Opened"},
        .closed = {"TW_Interstitial ad full screen content closed.", "TW_Interstitial_Closed"},
        .showFailed = {"TW_Interstitial ad failed to open full screen content with error : ",
                       "TW_Interstitial_ShowFailed"},
        .impressionLine = "Intersititial_AdIpressionEvent",
        .closedLine = nullptr,
        .showFailedLine = nullptr,
        .loadRequest = E::Tw_LoadInterstitial_High_Ecpm,
        .showCall = std::nullopt,
        .impressionEvent = E::Tw_Interstitial_Loaded_High_Ecpm,
        .displayed = E::Tw_Interstitial_Displayed_High_Ecpm,
        .closedEvent = E::Tw_Interstitial_Closed_High_Ecpm,
        .noInventory = E::Tw_Interstitial_NoInventory_High_Ecpm,
        .adType = AdType::Interstitial,
        .failOverStatus = "Interstitial_Fail",
        .afterShowFailure = AdsLoadingStatus::NoInventory,
        .statusNeedsTier = false,
        .destroyOnClose = true,
        .reloadOnClose = false,
    };
    // The one format with statusNeedsTier: if the tier is off when the ad closes, OnClosed stops
    // early and leaves the reload to the tier's retry.
    static const Rules rewarded{
        .loadFailed = {"TW_Rewarded ad failed to load an ad with error : "},
        .loaded = {"TW_Rewarded ad loaded with response : "},
        .nullLoad = {"TW_Unexpected error: Rewarded load event fired with null ad and null error."},
        .paid = {},
        .impression = {"TW_Rewarded ad recorded an impression."},
        .clicked = {"TW_Rewarded ad was clicked."},
        .opened = {"TW_Rewarded ad full screen content opened."},
        .closed = {"TW_Rewarded ad full screen content closed."},
        .showFailed = {"TW_Rewarded ad failed to open full screen content with error : "},
        .impressionLine = "Rewarded_AdIpressionEvent",
        .closedLine = "TW_ Admob:rad:Closed_H_Ecpm",
        .showFailedLine = nullptr,
        .loadRequest = E::Tw_LoadRewardedVideo_High_Ecpm,
        .showCall = E::Tw_ShowRewardedVideo_High_Ecpm,
        .impressionEvent = E::Tw_RewardedVideo_Loaded_High_Ecpm,
        .displayed = E::Tw_RewardedVideo_Displayed_High_Ecpm,
        .closedEvent = E::Tw_RewardedVideo_Closed_High_Ecpm,
        .noInventory = E::Tw_RewardedVideo_NoInventory_High_Ecpm,
        .adType = AdType::Rewarded,
        .failOverStatus = "Rewarded_Fail",
        .afterShowFailure = AdsLoadingStatus::NoInventory,
        .statusNeedsTier = true,
        .destroyOnClose = false,
        .reloadOnClose = true,
    };
    // impressionEvent must stay empty for this format: OnImpression returns on it before it
    // reaches the fall-over list, which is null here.
    static const Rules rewardedInterstitial{
        .loadFailed = {"TW_Rewarded interstitial ad failed to load an ad with error : "},
        .loaded = {"TW_Rewarded interstitial ad loaded with response : "},
        .nullLoad = {"TW_Unexpected error: Rewarded interstitial load event fired with null ad "
                     "and null error."},
        .paid = {},
        .impression = {"TW_Rewarded interstitial ad recorded an impression."},
        .clicked = {"TW_Rewarded interstitial ad was clicked."},
        .opened = {"TW_Rewarded interstitial ad has presented."},
        .closed = {"TW_Rewarded interstitial ad has dismissed presentation."},
        .showFailed = {},
        .impressionLine = "RewardedInterstitial_AdIpressionEvent",
        .closedLine = nullptr,
        .showFailedLine = "TW_Admob:riad:FailedToShow:HCPM",
        .loadRequest = E::Tw_LoadRewardedInterstitialAd_H_ECPM,
        .showCall = E::Tw_ShowRewardedInterstitialAd_H_ECPM,
        .impressionEvent = std::nullopt,
        .displayed = E::Tw_RewardedInterstitialAdDisplayed_H_ECPM,
        .closedEvent = E::Tw_RewardedInterstitialAdClosed_H_ECPM,
        .noInventory = std::nullopt,
        .adType = AdType::RewardedInterstitial,
        .failOverStatus = "RewardedInterstitial_Fail",
        .afterShowFailure = AdsLoadingStatus::NotLoaded,
        .statusNeedsTier = false,
        .destroyOnClose = false,
        .reloadOnClose = true,
    };
    switch (format) {
        case Format::Interstitial:
            return interstitial;
        case Format::Rewarded:
            return rewarded;
        case Format::RewardedInterstitial:
            break;
    }
    return rewardedInterstitial;
}

// A view of one format's shared state. It holds pointers and a reference, so writing through a
// Tier changes the live switch, list and status.
struct Tallowby_Admob::Tier {
    // None: the format has no tier switch (always on) and no fall-over list.
    bool* enabled;
    // Null exactly when enabled is null; TierSwitch tests only enabled before it uses the list.
    std::vector<std::function<void()>>* fallOver;
    AdsLoadingStatus& status;

    bool on() const { return !enabled || *enabled; }
};

Tallowby_Admob::Tier Tallowby_Admob::TierOf(Format format) {
    switch (format) {
        case Format::Interstitial:
            return {&Interstitial_HighEcpm, &Int_FallOver, interstitial_Status};
        case Format::Rewarded:
            return {&RewardVideo_High_Ecpm, &RewardVideo_FallOver, rewardADs_Status};
        case Format::RewardedInterstitial:
            break;
    }
    return {nullptr, nullptr, rewardInterstitial_Status};
}

// Gives the typed member as its common base, or null when the format holds no ad.
std::shared_ptr<sdk::ads::FullScreenAd> Tallowby_Admob::LoadedAd(Format format) const {
    switch (format) {
        case Format::Interstitial:
            return Interstitial_High_Ecpm;
        case Format::Rewarded:
            return rewardBasedVideo;
        case Format::RewardedInterstitial:
            break;
    }
    return rewardedInterstitialAd;
}

void Tallowby_Admob::ForgetAd(Format format) {
    // A replaced ad is destroyed; its events then change nothing.
    if (auto ad = LoadedAd(format)) ad->Destroy();
    switch (format) {
        case Format::Interstitial:
            Interstitial_High_Ecpm = nullptr;
            break;
        case Format::Rewarded:
            rewardBasedVideo = nullptr;
            break;
        case Format::RewardedInterstitial:
            rewardedInterstitialAd = nullptr;
            rewardedInterstitialHighECPMLoaded = false;
            break;
    }
    // The typed pointer and the ready slot are cleared together, because the check methods need
    // both. Without its place in ready, the old slot is no longer current.
    State(format).ready = nullptr;
}

// Compares addresses, not contents. A slot is current while it waits in ready or is listed in
// showing_; a replaced, closed or failed one is in neither, which is how its late events are
// recognised.
bool Tallowby_Admob::IsCurrent(const Slot& slot) const {
    for (const FormatState& state : formats_)
        if (state.ready.get() == &slot) return true;
    for (const auto& s : showing_)
        if (s.get() == &slot) return true;
    return false;
}

// Only the ad of the newest request may set the format's status. If ad 3 is on screen when request
// 4 goes out, closing ad 3 leaves the Loading status of request 4 alone.
void Tallowby_Admob::SetStatus(const Slot& slot, AdsLoadingStatus status) {
    if (slot.request == State(slot.format).requests) TierOf(slot.format).status = status;
}

// ---- loading ----------------------------------------------------------------------------

bool Tallowby_Admob::MayLoad(Format format, bool loaded) const {
    // The one gate for full-screen loads. The Loading status keeps a second request from going out
    // beside a pending one, and a tier that is off refuses until Rearm turns it on.
    const Tier tier = TierOf(format);
    return isAdmobInitialized_ && !loaded && tier.status != AdsLoadingStatus::Loading &&
           Reachable() && tier.on();
}

template <class Ad, std::shared_ptr<Ad> Tallowby_Admob::*Field>
void Tallowby_Admob::Request(Format format, const std::string& unit) {
    // Field names the typed member that receives the ad. Callers must have passed MayLoad first,
    // because any ad still held is destroyed here.
    engine::Ref<Tallowby_Admob> self(this);
    const Tier tier = TierOf(format);
    // Queues a way to repeat this load. RemoveOne takes the entry away as an ad progresses, and
    // TierSwitch runs whatever is left.
    if (tier.fallOver) tier.fallOver->push_back([self, format] {
        if (self) self->LoadFormat(format);
    });
    Send(RulesOf(format).loadRequest);
    // Set before the SDK is called, so that an answer, however quick, overwrites it and not the
    // other way round.
    tier.status = AdsLoadingStatus::Loading;
    ForgetAd(format);
    // The number travels with the callback. If request 5 has been made since, the answer to
    // request 4 no longer matches the counter and is discarded.
    const std::uint64_t request = ++State(format).requests;
    Ad::Load(unit, sdk::ads::AdRequest{},
             [self, format, request](std::shared_ptr<Ad> ad,
                                     std::optional<sdk::ads::LoadAdError> error) {
                 OnMain(self, [format, request, ad, error](Tallowby_Admob& admob) {
                     // The typed member is filled just before OnLoad makes the ready slot, in the
                     // same main-thread call, so no check can see one without the other.
                     if (ad && !error && request == admob.State(format).requests)
                         admob.*Field = ad;
                     admob.OnLoad(format, request, ad, error);
                 });
             });
}

void Tallowby_Admob::OnLoad(Format format, std::uint64_t request,
                            const std::shared_ptr<sdk::ads::FullScreenAd>& ad,
                            const std::optional<sdk::ads::LoadAdError>& error) {
    // Sorts an answer into outdated, failed or loaded. Only the last creates a slot; a failure
    // leaves the format empty with a retry scheduled.
    FormatState& state = State(format);
    if (request != state.requests) {
        // The answer to a request that a newer one replaced.
        if (ad) ad->Destroy();
        return;
    }
    const Rules& rules = RulesOf(format);
    const Tier tier = TierOf(format);
    if (error || !ad) {
        // Able to load again: the retry comes after a pause, or with the network.
        tier.status = AdsLoadingStatus::NoInventory;
        // TierSwitch schedules the retry itself, so the ScheduleRetry below finds one pending and
        // returns. The failure is therefore counted once.
        if (error && format == Format::Rewarded) TierSwitch(format);
        Say(error ? rules.loadFailed : rules.nullLoad, error ? error->ToString() : std::string());
        ScheduleRetry(format);
        return;
    }
    Say(rules.loaded, ResponseText(ad->GetResponseInfo()));
    auto slot = std::make_shared<Slot>();
    slot->format = format;
    slot->ad = ad;
    slot->request = request;
    // Stored before the handlers are bound, so the slot already counts as current when the first
    // event arrives.
    state.ready = slot;
    // A success ends the series of failures: the next pause starts again at 5 seconds.
    state.failures = 0;
    BindFullScreen(slot);
    // A third condition of checkRewardIntAD besides the slot and the ad; ForgetAd and Present
    // clear it.
    if (format == Format::RewardedInterstitial) rewardedInterstitialHighECPMLoaded = true;
}

// Goes through the public loads, so retries and reloads meet the same MayLoad checks as a first
// request.
void Tallowby_Admob::LoadFormat(Format format) {
    switch (format) {
        case Format::Interstitial:
            loadInterstitialAD();
            break;
        case Format::Rewarded:
            loadRewardVideoAD();
            break;
        case Format::RewardedInterstitial:
            loadRewardInt();
            break;
    }
}

// ---- failures and retries ---------------------------------------------------------------

void Tallowby_Admob::TierSwitch(Format format) {
    // Turns the format off until its retry, when Rearm turns it on again. A format without a
    // switch only gets the retry.
    const Tier tier = TierOf(format);
    if (tier.enabled) {
        *tier.enabled = false;
        // The fall-over: every pending load of the list runs, and refuses while the tier is off.
        auto fallOver = std::move(*tier.fallOver);
        tier.fallOver->clear();
        // The loop runs over the list taken out above, so an entry queued by a load would go to
        // the live list without disturbing the loop.
        for (auto& load : fallOver)
            if (load) load();
    }
    ScheduleRetry(format);
}

void Tallowby_Admob::ScheduleRetry(Format format) {
    FormatState& state = State(format);
    // One pause per format at a time. Failures during the pause neither start another nor lengthen
    // the next.
    if (state.retryPending) return;
    state.retryPending = true;
    const int n = state.failures++;
    // With n = 0, 1, 2, 3 this gives 5, 10, 20 and 40 seconds; n = 4 would give 80 and is cut to
    // 60. Limiting the shift to 8 keeps it from overflowing after a long run of failures.
    const double seconds =
        std::min(kMaxRetrySeconds, kFirstRetrySeconds * double(1 << std::min(n, 8)));
    StartTask(RetryLater(format, seconds));
}

engine::Routine Tallowby_Admob::RetryLater(Format format, double seconds) {
    auto wait = engine::Delay(static_cast<int>(seconds * 1000));
    co_await wait;
    // Cleared before the load, so that a new failure can schedule the next retry.
    State(format).retryPending = false;
    Rearm(format);
}

// A retry already waiting is not cancelled; when it fires, MayLoad refuses it if an ad is pending
// or loaded.
void Tallowby_Admob::RearmFailed() {
    // A format that failed (or was switched off) asks at once instead of at its retry.
    for (Format format : {Format::Interstitial, Format::Rewarded, Format::RewardedInterstitial})
        if (!TierOf(format).on() || TierOf(format).status == AdsLoadingStatus::NoInventory)
            Rearm(format);
}

// The switch must be on before the load, since MayLoad refuses a tier that is off.
void Tallowby_Admob::Rearm(Format format) {
    const Tier tier = TierOf(format);
    if (tier.enabled && !*tier.enabled) {
        *tier.enabled = true;
        Tallowby_Logging::Log("TW_Ad tier on again");
    }
    LoadFormat(format);
}

// ---- showing ----------------------------------------------------------------------------

void Tallowby_Admob::NothingToShow(AdType type, std::string_view status, const char* toast) {
    // Without a toast text the failure is silent for the player and only reported; interstitials
    // use it that way.
    if (toast) packages::Toast::Show(toast);
    FailOver(type, status);
}

// Shows the loaded ad and ties it to this one show. The caller must have just passed the format's
// check: the slot and the ad are used here without a null test.
void Tallowby_Admob::Present(Format format, ShowSpec spec) {
    FormatState& state = State(format);
    // Taking the slot out of ready makes the check methods answer false at once, so the same ad
    // cannot be presented twice.
    std::shared_ptr<Slot> slot = std::move(state.ready);
    MarkAppOpenShowing();
    Send(spec.willDisplay);
    slot->monetization = spec.monetization;
    slot->placement = std::move(spec.placement);
    slot->gaType = spec.gaType;
    slot->gaPlacement = std::move(spec.gaPlacement);
    slot->reward = std::move(spec.reward);
    slot->payOnOpen = spec.payOnOpen;
    slot->shown = true;
    // Listed before Show is called; otherwise the opened event would find a slot that is not
    // current and ignore it.
    showing_.push_back(slot);
    // Consumed: nothing of this format is loaded any more.
    TierOf(format).status = AdsLoadingStatus::NotLoaded;
    // Each branch empties the typed member before showing. Request destroys whatever ad the member
    // still holds, which would be the one on screen if the next load starts during the show.
    switch (format) {
        case Format::Interstitial: {
            auto ad = std::move(Interstitial_High_Ecpm);
            ad->Show();
            break;
        }
        case Format::Rewarded:
            ShowRewarded(std::exchange(rewardBasedVideo, nullptr), slot);
            break;
        case Format::RewardedInterstitial:
            rewardedInterstitialHighECPMLoaded = false;
            ShowRewarded(std::exchange(rewardedInterstitialAd, nullptr), slot);
            break;
    }
}

template <class Ad>
void Tallowby_Admob::ShowRewarded(const std::shared_ptr<Ad>& ad,
                                  const std::shared_ptr<Slot>& slot) {
    engine::Ref<Tallowby_Admob> self(this);
    // The callback holds the slot, so a reward that comes after the close still reaches the
    // delegate of its own show.
    ad->Show([self, slot](const sdk::ads::Reward& reward) {
        OnMain(self, [slot, reward](Tallowby_Admob& admob) {
            admob.OnEarned(*slot, reward.amount, reward.type);
        });
    });
}

// ---- the ad's events --------------------------------------------------------------------

void Tallowby_Admob::BindFullScreen(const std::shared_ptr<Slot>& slot) {
    engine::Ref<Tallowby_Admob> self(this);
    // Succeeds here because OnLoad still holds the ad; the slot itself keeps only a weak pointer.
    auto held = slot->ad.lock();
    if (!held) return;
    sdk::ads::FullScreenAd& ad = *held;
    // Paid and clicked are logged only; the other handlers below can change state.
    ad.paid += [self, slot](const sdk::ads::AdValue& value) {
        OnMain(self, [slot, value](Tallowby_Admob&) {
            Say(RulesOf(slot->format).paid, Money(value) + ".");
        });
    };
    ad.impressionRecorded += [self, slot] {
        OnMain(self, [slot](Tallowby_Admob& admob) { admob.OnImpression(*slot); });
    };
    ad.clicked += [self, slot] {
        OnMain(self, [slot](Tallowby_Admob&) { Say(RulesOf(slot->format).clicked); });
    };
    ad.opened += [self, slot] {
        OnMain(self, [slot](Tallowby_Admob& admob) { admob.OnOpened(*slot); });
    };
    ad.closed += [self, slot] {
        OnMain(self, [slot](Tallowby_Admob& admob) { admob.OnClosed(*slot); });
    };
    ad.failedToShow += [self, slot](const sdk::ads::AdError& error) {
        // The error is turned into text before the handover, because the reference need not
        // outlive the SDK's callback.
        OnMain(self, [slot, text = error.ToString()](Tallowby_Admob& admob) {
            admob.OnFailedToShow(*slot, text);
        });
    };
}

// The message is logged for any ad, even an outdated one; the checks below protect only status,
// event and list.
void Tallowby_Admob::OnImpression(Slot& slot) {
    const Rules& rules = RulesOf(slot.format);
    Say(rules.impression);
    Logger::ShowLog(rules.impressionLine, true);
    const Tier tier = TierOf(slot.format);
    if (!rules.impressionEvent || !IsCurrent(slot) || !tier.on()) return;
    SetStatus(slot, AdsLoadingStatus::Loaded);
    Send(rules.impressionEvent);
    RemoveOne(*tier.fallOver);
}

void Tallowby_Admob::OnOpened(Slot& slot) {
    const Rules& rules = RulesOf(slot.format);
    Say(rules.opened);
    // A doubled opening, or one of an ad nobody is showing, changes nothing.
    if (slot.opened || slot.closed || !slot.shown || !IsCurrent(slot)) return;
    slot.opened = true;
    // Raises the full-screen count. OnClosed lowers it only for a slot marked opened, which keeps
    // the two in pairs.
    FullScreenOpened();
    const Tier tier = TierOf(slot.format);
    if (!rules.statusNeedsTier || tier.on()) SetStatus(slot, AdsLoadingStatus::NotLoaded);
    if (tier.on()) {
        if (tier.fallOver) RemoveOne(*tier.fallOver);
        Send(rules.displayed);
    }
    // The show is reported once the player really sees the ad.
    if (slot.monetization)
        if (AnalyticsManager* analytics = Analytics())
            analytics->MonetizationEvent(*slot.monetization, slot.placement);
    if (slot.gaType)
        sdk::analytics::DesignAnalytics::Instance().AddAdEvent(
            sdk::analytics::AdAction::Show, *slot.gaType, "Admob", slot.gaPlacement);
    // Only the combined show's interstitial asks for this; other rewards wait for OnEarned.
    if (slot.payOnOpen) Pay(slot);
}

// Called by the SDK's event and by CloseLeftOvers; the closed flag stops whichever comes second.
// The slot is erased from showing_ halfway through, so callers must hold their own pointer to it.
void Tallowby_Admob::OnClosed(Slot& slot) {
    const Rules& rules = RulesOf(slot.format);
    Say(rules.closed);
    if (slot.closed || !slot.shown || !IsCurrent(slot)) return;
    slot.closed = true;
    if (slot.opened) FullScreenClosed();
    // A close without the earned reward pays nothing; a late reward still pays this show.
    if (slot.reward || slot.paid) NotifyReward = nullptr;
    // Kept while a late reward may still come for it; its reward callback holds it anyway.
    std::erase_if(showing_, [&](const auto& s) { return s.get() == &slot; });
    const Tier tier = TierOf(slot.format);
    // The rewarded tier was switched off during the show: no status change and no reload, since
    // the tier's retry will ask again.
    if (rules.statusNeedsTier && !tier.on()) return;
    SetStatus(slot, AdsLoadingStatus::NotLoaded);
    if (rules.closedLine) Tallowby_Logging::Log(rules.closedLine);
    Send(rules.closedEvent);
    if (tier.on()) {
        if (tier.fallOver) RemoveOne(*tier.fallOver);
        if (rules.destroyOnClose)
            if (auto ad = slot.ad.lock()) ad->Destroy();
    }
    // Comes last, after the status was reset, so the new request's Loading status is not
    // overwritten.
    if (rules.reloadOnClose) LoadFormat(slot.format);
}

void Tallowby_Admob::OnFailedToShow(Slot& slot, const std::string& error) {
    const Rules& rules = RulesOf(slot.format);
    // The SDK's text goes to the log; an analytics name stays fixed.
    Say(rules.showFailed, error);
    // A failure counts once, and not for an ad that has already opened; that one ends through
    // OnClosed.
    if (slot.failed || slot.opened || !IsCurrent(slot)) return;
    slot.failed = true;
    // Takes back the mark Present set, as no ad came up to return from.
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get()) appOpen->AdShowing = false;
    std::erase_if(showing_, [&](const auto& s) { return s.get() == &slot; });
    // The player gets nothing for an ad that never opened.
    if (slot.reward && NotifyReward) NotifyReward = nullptr;
    // Dropped so that a reward reported later finds nothing to pay.
    slot.reward = nullptr;
    if (!TierOf(slot.format).on()) return;
    SetStatus(slot, rules.afterShowFailure);
    if (rules.showFailedLine) Tallowby_Logging::Log(rules.showFailedLine);
    Send(rules.noInventory);
    // Both ways end in a scheduled retry; the formats with a tier are also switched off until
    // then.
    if (slot.format == Format::RewardedInterstitial)
        ScheduleRetry(slot.format);
    else
        TierSwitch(slot.format);
}

// Unlike the other handlers, this does not ask whether the slot is current, because a reward may
// arrive after the close has removed it from showing_.
void Tallowby_Admob::OnEarned(Slot& slot, double amount, const std::string& type) {
    // A doubled reward is reported and paid once.
    if (slot.earned) return;
    slot.earned = true;
    // Rewarded video reports its show here, with the reward, since showRewardVideo leaves the
    // opening report empty.
    if (slot.format == Format::Rewarded) {
        if (AnalyticsManager* analytics = Analytics())
            analytics->MonetizationEvent(AdType::Rewarded, StaticVeriables::RewardedVariable);
        sdk::analytics::DesignAnalytics::Instance().AddAdEvent(
            sdk::analytics::AdAction::Show, GaType::RewardedVideo, "Admob", "Admob_RewardVideo");
        char text[96];
        // %g drops needless zeros: 10 is written as "10" and 2.5 as "2.5".
        std::snprintf(text, sizeof text, "%g", amount);
        Tallowby_Logging::Log("TW_Rewarded ad granted a reward: " + std::string(text) + " " + type);
    }
    Pay(slot);
}

void Tallowby_Admob::Pay(Slot& slot) {
    // Nothing happens for a show without a delegate, or for one already paid.
    if (slot.paid || !slot.reward) return;
    slot.paid = true;
    ++rewardsPaid_;
    // The delegate is moved out, and the slot and NotifyReward are cleared, before it runs. A
    // delegate that starts another show can then set NotifyReward anew without having it wiped
    // afterwards.
    RewardUserDelegate reward = std::move(slot.reward);
    slot.reward = nullptr;
    NotifyReward = nullptr;
    Tallowby_Logging::Log("TW_Reward paid");
    reward();
}

void Tallowby_Admob::FullScreenOpened() {
    ++fullScreenOpen_;
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get())
        appOpen->FullScreenAdOpened();
}

void Tallowby_Admob::FullScreenClosed() {
    // Never falls below zero: a close at 0 would give -1 and is held at 0.
    fullScreenOpen_ = std::max(0, fullScreenOpen_ - 1);
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get())
        appOpen->FullScreenAdClosed();
}

// ---- interstitial -----------------------------------------------------------------------

bool Tallowby_Admob::checkInterstitialAD() {
    // The slot and the pointer show that an ad was loaded; CanShow then asks the ad itself, which
    // may have become unusable since.
    return State(Format::Interstitial).ready && Interstitial_High_Ecpm &&
           Interstitial_High_Ecpm->CanShow();
}

void Tallowby_Admob::loadInterstitialAD() {
    // Asked before the SDK is ready (the start-up request): made once it is.
    if (!isAdmobInitialized_) {
        interstitialWanted_ = true;
        return;
    }
    if (!MayLoad(Format::Interstitial, checkInterstitialAD())) return;
    Request<sdk::ads::InterstitialAd, &Tallowby_Admob::Interstitial_High_Ecpm>(Format::Interstitial,
                                                                              interstitialID);
}

void Tallowby_Admob::showInterstitialAD(std::string_view Placement) {
    if (!isAdmobInitialized_ || !ServerAds) return;
    // An AdFrequency of 0 switches the interval off. With 20, a call at 12.5 seconds returns and
    // one at 20 goes on.
    if (AdFrequency != 0 && CurrentTime < AdFrequency) {
        Logger::ShowLog("Frequency Ad Return");
        return;
    }
    // No notice and no reset of the interval for an ad that is not there.
    if (!(Interstitial_HighEcpm && checkInterstitialAD())) {
        NothingToShow(AdType::Interstitial, "Interstitial_Fail", nullptr);
        loadInterstitialAD();
        return;
    }
    // The interval restarts with the notice, not with the opening. With an AdFrequency of 20, a
    // second call during the two-second notice is therefore turned away.
    CurrentTime = 0;
    if (engine::GameObject* notice = AdBreakpanel.get()) notice->SetActive(true);
    // The placement is copied into a string because the routine resumes later, when the text
    // behind the view may be gone.
    StartTask(ShowInterstitialRoutine(std::string(Placement)));
}

engine::Routine Tallowby_Admob::ShowInterstitialRoutine(std::string placement) {
    auto wait = engine::Delay(kAdBreakMilliseconds);
    co_await wait;
    // Checked again, because the combined show may have used the ad, or the tier may have been
    // switched off, during the wait.
    if (Interstitial_HighEcpm && checkInterstitialAD())
        Present(Format::Interstitial,
                ShowSpec(E::Tw_Interstitial_WillDisplay_High_Ecpm, AdType::Interstitial,
                         std::move(placement), GaType::Interstitial, "Admob_Interstitial"));
    else
        NothingToShow(AdType::Interstitial, "Interstitial_Fail", nullptr);
    // Scheduled whether or not an ad was shown, so a failed attempt also leads to a new request.
    Invoke(&Tallowby_Admob::LoadInter, kLoadInterAfterShowSeconds);
    if (engine::GameObject* notice = AdBreakpanel.get()) notice->SetActive(false);
}

void Tallowby_Admob::LoadInter() {
    // Requests through the Tw_AdsCall it finds instead of loading directly, and does nothing if
    // there is none or while the stored value still marks the start-up request as pending.
    if (Tw_AdsCall* ads = Tw_AdsCall::Find())
        if (PrefsManager::GetInterInt() != InterstitialPattern::kStartupRequestPending)
            ads->loadInterstitialAD();
}

// ---- rewarded video ---------------------------------------------------------------------

bool Tallowby_Admob::checkRewardAD() {
    return State(Format::Rewarded).ready && rewardBasedVideo && rewardBasedVideo->CanShow();
}

void Tallowby_Admob::loadRewardVideoAD() {
    // A call before the SDK is ready is simply dropped; RequestStartupAds makes this request once
    // it is.
    if (!MayLoad(Format::Rewarded, checkRewardAD())) return;
    Request<sdk::ads::RewardedAd, &Tallowby_Admob::rewardBasedVideo>(Format::Rewarded,
                                                                     rewardedVideo);
}

void Tallowby_Admob::showRewardVideo(RewardUserDelegate _delegate) {
    // With the tier off, the player still hears there is no video, and the ask brings the
    // tier back with a new request.
    if (RewardVideo_High_Ecpm) {
        // A copy only. Pay runs the delegate stored in the slot, which is moved there below.
        NotifyReward = _delegate;
        Send(RulesOf(Format::Rewarded).showCall);
    }
    if (!RewardVideo_High_Ecpm || !checkRewardAD()) {
        NotifyReward = nullptr;
        NothingToShow(AdType::Rewarded, "Rewarded_Fail", kNoVideo);
        Rearm(Format::Rewarded);
        return;
    }
    // Its show is reported with the earned reward.
    Present(Format::Rewarded, ShowSpec(E::Tw_RewardedVideo_WillDisplay_High_Ecpm, std::nullopt,
                                       {}, std::nullopt, {}, std::move(_delegate)));
}

// ---- rewarded interstitial --------------------------------------------------------------

bool Tallowby_Admob::checkRewardIntAD() {
    // Needs the loaded flag as well as the slot and the ad; all three are set by a successful load
    // and cleared when the ad is shown or replaced.
    return State(Format::RewardedInterstitial).ready && rewardedInterstitialAd &&
           rewardedInterstitialHighECPMLoaded && rewardedInterstitialAd->CanShow();
}

void Tallowby_Admob::loadRewardInt() {
    if (!MayLoad(Format::RewardedInterstitial, checkRewardIntAD())) return;
    Request<sdk::ads::RewardedInterstitialAd, &Tallowby_Admob::rewardedInterstitialAd>(
        Format::RewardedInterstitial, rewardInterstitial);
}

void Tallowby_Admob::showRewardInt(RewardUserDelegate _delegate) {
    NotifyReward = _delegate;
    Send(RulesOf(Format::RewardedInterstitial).showCall);
    if (!checkRewardIntAD()) {
        NotifyReward = nullptr;
        NothingToShow(AdType::RewardedInterstitial, "RewardedInterstitial_Fail", kNoVideo);
        // A plain load is enough, as this format has no tier to turn back on.
        loadRewardInt();
        return;
    }
    // Reported when the ad opens, unlike rewarded video, while the delegate is still paid only
    // when the reward is earned.
    Present(Format::RewardedInterstitial,
            ShowSpec(std::nullopt, AdType::RewardedInterstitial, StaticVeriables::RewardedVariable,
                     GaType::RewardedVideo, "Admob_RewardInter", std::move(_delegate)));
}

// ---- the combined show ------------------------------------------------------------------

void Tallowby_Admob::showRewardednterstitialAD(RewardUserDelegate _delegate) {
    if (!isAdmobInitialized_) return;
    // Ads switched off remotely: the action the ad would pay for simply happens.
    if (!ServerAds) {
        if (_delegate) _delegate();
        return;
    }
    // The interstitial is preferred; the rewarded interstitial is tried only when there is none to
    // show. The AdFrequency interval is neither checked nor restarted here.
    if (Interstitial_HighEcpm && checkInterstitialAD()) {
        NotifyReward = _delegate;
        // Paid once the interstitial has really opened.
        Present(Format::Interstitial,
                ShowSpec(E::Tw_Interstitial_WillDisplay_High_Ecpm, AdType::Interstitial,
                         "ShowInterstitialAD", GaType::Interstitial, "Admob_ShowInterstitialAD",
                         std::move(_delegate), true));
        return;
    }
    // Without the pay-on-open argument the delegate waits for the earned reward, so closing this
    // ad early pays nothing.
    if (checkRewardIntAD()) {
        NotifyReward = _delegate;
        Present(Format::RewardedInterstitial,
                ShowSpec(std::nullopt, AdType::RewardedInterstitial, "ShowRewardedInterstitialAD",
                         GaType::RewardedVideo, "Admob_ShowRewardedInterstitialAD",
                         std::move(_delegate)));
        return;
    }
    NotifyReward = _delegate;
    NothingToShow(AdType::RewardedInterstitial, "ShowRewardedInterstitialAD_Fail",
                  " Ad Not Available ");
    // Both formats are requested, so that either can serve the next call.
    loadInterstitialAD();
    loadRewardInt();
}

}  // namespace game::Tallowby_Mediation
