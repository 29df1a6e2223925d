#include "game/ad_mediation/Tallowby_Admob.h"

#include <algorithm>
#include <cstdio>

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
#include "sdk/analytics/DesignAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace game::Tallowby_Mediation {

using E = Tw_AdmobEvents;
using GaType = sdk::analytics::AdType;
using SdkHandoff::OnMain;
using SdkHandoff::ResponseText;

engine::Ref<Tallowby_Admob> Tallowby_Admob::instance;

struct Tallowby_Admob::Slot {
    Format format = Format::Interstitial;
    // The ad's own handlers hold the slot, so the slot must not hold the ad.
    std::weak_ptr<sdk::ads::FullScreenAd> ad;
    // Reported once, when the ad has opened.
    std::optional<AdType> monetization;
    std::string placement;
    std::optional<GaType> gaType;
    std::string gaPlacement;
    // The reward of this show; paid at most once. The combined show pays when its
    // interstitial opens, rewarded formats when the viewer earns the reward.
    RewardUserDelegate reward;
    bool payOnOpen = false;
    bool shown = false;
    bool opened = false;
    bool closed = false;
    bool failed = false;
    bool earned = false;
    bool paid = false;
};

namespace {

// First retry after a failure, doubling up to the cap.
constexpr double kFirstRetrySeconds = 5;
constexpr double kMaxRetrySeconds = 60;
constexpr int kAdBreakMilliseconds = 2000;
constexpr double kLoadInterAfterShowSeconds = 3;
constexpr int kLostCloseMilliseconds = 1000;

std::string Money(const sdk::ads::AdValue& value) {
    return std::to_string(value.valueMicros) + " " + value.currencyCode;
}

AnalyticsManager* Analytics() {
    return AnalyticsManager::Instance.get();
}

void FailOver(AdType type, std::string_view status) {
    if (AnalyticsManager* analytics = Analytics()) analytics->ADsFailOverEvent(type, status);
}

void RemoveOne(std::vector<std::function<void()>>& list) {
    if (!list.empty()) list.pop_back();
}

void MarkAppOpenShowing() {
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get()) appOpen->AdShowing = true;
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------

void Tallowby_Admob::Awake() {
    if (Tallowby_Admob* first = instance.get(); first && first != this) {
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
    Logs.store(disbaleLogMode);
    wasReachable_ = Reachable();
}

void Tallowby_Admob::Start() {
    if (duplicate_) return;
    InitAdmob();
    InitializeFirebase();
}

void Tallowby_Admob::OnDestroy() {
    if (duplicate_) return;
    for (auto* view : {&SmallBanner_L_Medium_Ecpm, &SmallBanner_R_Medium_Ecpm,
                       &MediumBannerMediumEcpm})
        if (*view) (*view)->Destroy();
    if (instance.get() == this) instance = nullptr;
}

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
    CurrentTime += engine::Time::deltaTime();
    // Coming back online: every slot that should hold an ad asks again.
    const bool reachable = Reachable();
    if (reachable && !wasReachable_ && isAdmobInitialized_) {
        Tallowby_Logging::Log("TW_Network back: requesting ads again");
        RequestStartupAds();
        if (interstitial_Status == AdsLoadingStatus::NoInventory) loadInterstitialAD();
    }
    wasReachable_ = reachable;
}

void Tallowby_Admob::OnApplicationPause(bool paused) {
    if (paused || duplicate_ || showing_.empty()) return;
    StartTask(CloseLeftOvers());
}

engine::Routine Tallowby_Admob::CloseLeftOvers() {
    // The SDK's own close, when it comes, comes with the return; a moment later it is lost.
    auto wait = engine::Delay(kLostCloseMilliseconds);
    co_await wait;
    const bool covered = engine::Engine::current().Service<engine::ApplicationState>().covered();
    if (covered) co_return;
    auto open = showing_;
    for (const auto& slot : open)
        if (slot->opened && !slot->closed) {
            Tallowby_Logging::Log("TW_A full-screen ad went away without its close event");
            OnClosed(*slot);
        }
}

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
    if (initStarted_) return;
    initStarted_ = true;
    Tallowby_Logger::Tw_LogSender(E::Tw_Initializing);
    engine::Ref<Tallowby_Admob> self(this);
    sdk::ads::MobileAds::Initialize([self](const sdk::ads::InitializationStatus& status) {
        OnMain(self, [status](Tallowby_Admob& admob) {
            admob.initDone_ = true;
            for (const auto& [className, adapter] : status.adapterStatusMap()) {
                if (adapter.initializationState != sdk::ads::AdapterState::Ready) continue;
                Tallowby_Logger::Tw_LogSender(E::Tw_Initialized);
                admob.MediationAdapterConsent(className);
            }
            if (!admob.isAdmobInitialized_)
                Tallowby_Logging::Log("TW_No ready ad adapter; ads stay off");
        });
    });
}

void Tallowby_Admob::MediationAdapterConsent(std::string_view className) {
    const bool known = className.find("ExampleClass") != std::string_view::npos ||
                       className.find("MobileAds") != std::string_view::npos;
    if (!known) return;
    const bool first = !isAdmobInitialized_;
    isAdmobInitialized_ = true;
    RequestStartupAds();
    if (!first) return;
    if (interstitialWanted_) {
        interstitialWanted_ = false;
        loadInterstitialAD();
    }
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get())
        if (!appOpen->IsAdAvailable()) appOpen->LoadAppOpenAd();
}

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

void Tallowby_Admob::DisplayData() {
    Tallowby_Logging::Log("Current Data:");
    RemoteConfigValues values;
    values.ServeAds = ServerAds;
    values.AdFrequencyTime = static_cast<std::int64_t>(AdFrequency);
    values.SpecialOfferTime = static_cast<std::int64_t>(SpecialOfferTime);
    values.Apply(sdk::remoteconfig::RemoteConfig::DefaultInstance(), ADSSwitch);
    if (testingMode) {
        ServerAds = true;
        AdFrequency = 0;
    } else {
        ServerAds = values.ServeAds;
        AdFrequency = static_cast<float>(values.AdFrequencyTime);
    }
    SpecialOfferTime = static_cast<float>(values.SpecialOfferTime);
    RemoteVersionCode = static_cast<float>(values.UpdateVersionCode.value_or(0));
    Logger::ShowLog(" Special offer Time is " + std::to_string(values.SpecialOfferTime));
    const int build = engine::Engine::current().Service<engine::ApplicationState>().buildNumber;
    if (values.UpdateRequired(build > 0 ? std::optional<std::int64_t>(build) : std::nullopt)) {
        if (engine::GameObject* panel = UpdatePanel.get()) panel->SetActive(true);
        engine::Time::SetTimeScale(0);
    }
    values.ServeAds = ServerAds;
    values.AdFrequencyTime = static_cast<std::int64_t>(AdFrequency);
    if (AnalyticsManager* analytics = Analytics())
        analytics->RemoteConfigEvent(values.EventParameters());
    InitAdmob();
}

void Tallowby_Admob::UpdateNow() {
    if (!UpdateUrl.empty()) engine::Engine::current().Service<engine::ApplicationState>().OpenURL(UpdateUrl);
}

void Tallowby_Admob::UpdateLater() {
    if (engine::GameObject* panel = UpdatePanel.get()) panel->SetActive(false);
    engine::Time::SetTimeScale(1);
}

// ---- shared full-screen handling --------------------------------------------------------

bool Tallowby_Admob::IsCurrent(const Slot& slot) const {
    if (interstitialSlot_.get() == &slot || rewardedSlot_.get() == &slot ||
        rewardedInterstitialSlot_.get() == &slot)
        return true;
    for (const auto& s : showing_)
        if (s.get() == &slot) return true;
    return false;
}

void Tallowby_Admob::BindFullScreen(const std::shared_ptr<Slot>& slot) {
    engine::Ref<Tallowby_Admob> self(this);
    auto held = slot->ad.lock();
    if (!held) return;
    sdk::ads::FullScreenAd& ad = *held;
    ad.paid += [self, slot](const sdk::ads::AdValue& value) {
        OnMain(self, [slot, value](Tallowby_Admob&) {
            if (slot->format == Format::Interstitial)
                Tallowby_Logger::Tw_LogEvent("TW_Interstitial ad paid " + Money(value) + ".",
                                             "TW_Interstitial_Paid");
        });
    };
    ad.impressionRecorded += [self, slot] {
        OnMain(self, [slot](Tallowby_Admob& admob) { admob.OnImpression(*slot); });
    };
    ad.clicked += [self, slot] {
        OnMain(self, [slot](Tallowby_Admob&) {
            switch (slot->format) {
                case Format::Interstitial:
                    Tallowby_Logger::Tw_LogEvent("TW_Interstitial ad was clicked.",
                                                 "TW_Interstitial_Clicked");
                    break;
                case Format::Rewarded:
                    Tallowby_Logging::Log("TW_Rewarded ad was clicked.");
                    break;
                case Format::RewardedInterstitial:
                    Tallowby_Logging::Log("TW_Rewarded interstitial ad was clicked.");
                    break;
            }
        });
    };
    ad.opened += [self, slot] {
        OnMain(self, [slot](Tallowby_Admob& admob) { admob.OnOpened(*slot); });
    };
    ad.closed += [self, slot] {
        OnMain(self, [slot](Tallowby_Admob& admob) { admob.OnClosed(*slot); });
    };
    ad.failedToShow += [self, slot](const sdk::ads::AdError& error) {
        OnMain(self, [slot, text = error.ToString()](Tallowby_Admob& admob) {
            admob.OnFailedToShow(*slot, text);
        });
    };
}

void Tallowby_Admob::OnImpression(Slot& slot) {
    switch (slot.format) {
        case Format::Interstitial:
            Tallowby_Logger::Tw_LogEvent("TW_Interstitial ad recorded an impression.",
                                         "TW_Interstitial_Impression");
            Logger::ShowLog("Intersititial_AdIpressionEvent", true);
            if (IsCurrent(slot) && Interstitial_HighEcpm) {
                Tallowby_Logger::Tw_LogSender(E::Tw_Interstitial_Loaded_High_Ecpm);
                RemoveOne(Int_FallOver);
            }
            break;
        case Format::Rewarded:
            Tallowby_Logging::Log("TW_Rewarded ad recorded an impression.");
            Logger::ShowLog("Rewarded_AdIpressionEvent", true);
            if (IsCurrent(slot) && RewardVideo_High_Ecpm) {
                RemoveOne(RewardVideo_FallOver);
                Tallowby_Logger::Tw_LogSender(E::Tw_RewardedVideo_Loaded_High_Ecpm);
            }
            break;
        case Format::RewardedInterstitial:
            Tallowby_Logging::Log("TW_Rewarded interstitial ad recorded an impression.");
            Logger::ShowLog("RewardedInterstitial_AdIpressionEvent", true);
            break;
    }
}

void Tallowby_Admob::OnOpened(Slot& slot) {
    switch (slot.format) {
        case Format::Interstitial:
            Tallowby_Logger::Tw_LogEvent("TW_Interstitial ad full screen content opened.",
                                         "TW_Interstitial_Opened");
            break;
        case Format::Rewarded:
            Tallowby_Logging::Log("TW_Rewarded ad full screen content opened.");
            break;
        case Format::RewardedInterstitial:
            Tallowby_Logging::Log("TW_Rewarded interstitial ad has presented.");
            break;
    }
    // A doubled opening, or one of an ad nobody is showing, changes nothing.
    if (slot.opened || slot.closed || !slot.shown || !IsCurrent(slot)) return;
    slot.opened = true;
    FullScreenOpened();
    switch (slot.format) {
        case Format::Interstitial:
            Tallowby_Logger::Tw_LogSender(E::Tw_Interstitial_Displayed_High_Ecpm);
            RemoveOne(Int_FallOver);
            break;
        case Format::Rewarded:
            RemoveOne(RewardVideo_FallOver);
            Tallowby_Logger::Tw_LogSender(E::Tw_RewardedVideo_Displayed_High_Ecpm);
            break;
        case Format::RewardedInterstitial:
            Tallowby_Logger::Tw_LogSender(E::Tw_RewardedInterstitialAdDisplayed_H_ECPM);
            break;
    }
    // The show is reported once the player really sees the ad.
    if (slot.monetization)
        if (AnalyticsManager* analytics = Analytics())
            analytics->MonetizationEvent(*slot.monetization, slot.placement);
    if (slot.gaType)
        sdk::analytics::DesignAnalytics::Instance().AddAdEvent(
            sdk::analytics::AdAction::Show, *slot.gaType, "Admob", slot.gaPlacement);
    if (slot.payOnOpen) Pay(slot);
}

void Tallowby_Admob::OnClosed(Slot& slot) {
    switch (slot.format) {
        case Format::Interstitial:
            Tallowby_Logger::Tw_LogEvent("TW_Interstitial ad full screen content closed.",
                                         "TW_Interstitial_Closed");
            break;
        case Format::Rewarded:
            Tallowby_Logging::Log("TW_Rewarded ad full screen content closed.");
            break;
        case Format::RewardedInterstitial:
            Tallowby_Logging::Log("TW_Rewarded interstitial ad has dismissed presentation.");
            break;
    }
    if (slot.closed || !slot.shown || !IsCurrent(slot)) return;
    slot.closed = true;
    if (slot.opened) FullScreenClosed();
    // A close without the earned reward pays nothing; a late reward still pays this show.
    if (slot.reward || slot.paid) NotifyReward = nullptr;
    switch (slot.format) {
        case Format::Interstitial:
            Tallowby_Logger::Tw_LogSender(E::Tw_Interstitial_Closed_High_Ecpm);
            if (Interstitial_HighEcpm) RemoveOne(Int_FallOver);
            if (auto ad = slot.ad.lock()) ad->Destroy();
            break;
        case Format::Rewarded:
            RemoveOne(RewardVideo_FallOver);
            Tallowby_Logging::Log("TW_ Admob:rad:Closed_H_Ecpm");
            Tallowby_Logger::Tw_LogSender(E::Tw_RewardedVideo_Closed_High_Ecpm);
            loadRewardVideoAD();
            break;
        case Format::RewardedInterstitial:
            Tallowby_Logger::Tw_LogSender(E::Tw_RewardedInterstitialAdClosed_H_ECPM);
            loadRewardInt();
            break;
    }
    // Kept while a late reward may still come for it; its reward callback holds it anyway.
    std::erase_if(showing_, [&](const auto& s) { return s.get() == &slot; });
}

void Tallowby_Admob::OnFailedToShow(Slot& slot, const std::string& error) {
    switch (slot.format) {
        case Format::Interstitial:
            // The SDK's text goes to the log; the event keeps a name the service accepts.
            Tallowby_Logger::Tw_LogEvent(
                "TW_Interstitial ad failed to open full screen content with error : " + error,
                "TW_Interstitial_ShowFailed");
            break;
        case Format::Rewarded:
            Tallowby_Logging::Log(
                "TW_Rewarded ad failed to open full screen content with error : " + error);
            break;
        case Format::RewardedInterstitial:
            Tallowby_Logging::Log("TW_Admob:riad:FailedToShow:HCPM " + error);
            break;
    }
    if (slot.failed || slot.opened || !IsCurrent(slot)) return;
    slot.failed = true;
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get()) appOpen->AdShowing = false;
    std::erase_if(showing_, [&](const auto& s) { return s.get() == &slot; });
    switch (slot.format) {
        case Format::Interstitial:
            interstitial_Status = AdsLoadingStatus::NoInventory;
            Tallowby_Logger::Tw_LogSender(E::Tw_Interstitial_NoInventory_High_Ecpm);
            break;
        case Format::Rewarded:
            rewardADs_Status = AdsLoadingStatus::NoInventory;
            Tallowby_Logger::Tw_LogSender(E::Tw_RewardedVideo_NoInventory_High_Ecpm);
            break;
        case Format::RewardedInterstitial:
            rewardInterstitial_Status = AdsLoadingStatus::NotLoaded;
            rewardedInterstitialHighECPMLoaded = false;
            break;
    }
    if (slot.reward && NotifyReward) NotifyReward = nullptr;
    TierFailed(slot.format);
}

void Tallowby_Admob::OnEarned(Slot& slot, double amount, const std::string& type) {
    // A doubled reward is reported and paid once.
    if (slot.earned) return;
    slot.earned = true;
    if (slot.format == Format::Rewarded) {
        if (AnalyticsManager* analytics = Analytics())
            analytics->MonetizationEvent(AdType::Rewarded, StaticVeriables::RewardedVariable);
        sdk::analytics::DesignAnalytics::Instance().AddAdEvent(
            sdk::analytics::AdAction::Show, GaType::RewardedVideo, "Admob", "Admob_RewardVideo");
        char text[96];
        std::snprintf(text, sizeof text, "%g", amount);
        Tallowby_Logging::Log("TW_Rewarded ad granted a reward: " + std::string(text) + " " + type);
    }
    Pay(slot);
}

void Tallowby_Admob::Pay(Slot& slot) {
    if (slot.paid || !slot.reward) return;
    slot.paid = true;
    ++rewardsPaid_;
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
    fullScreenOpen_ = std::max(0, fullScreenOpen_ - 1);
    if (Tw_appOpenHandler* appOpen = Tw_appOpenHandler::Instance.get())
        appOpen->FullScreenAdClosed();
}

void Tallowby_Admob::AnyFullScreenShow() {
    MarkAppOpenShowing();
}

void Tallowby_Admob::TierFailed(Format format) {
    // The requests in flight are over; the format stays on and tries again later.
    if (format == Format::Interstitial) Int_FallOver.clear();
    if (format == Format::Rewarded) RewardVideo_FallOver.clear();
    ScheduleRetry(format);
}

void Tallowby_Admob::ScheduleRetry(Format format) {
    const auto i = static_cast<std::size_t>(format);
    if (retryPending_[i]) return;
    retryPending_[i] = true;
    const int n = failures_[i]++;
    const double seconds = std::min(kMaxRetrySeconds, kFirstRetrySeconds * double(1 << std::min(n, 8)));
    StartTask(RetryLater(format, seconds));
}

engine::Routine Tallowby_Admob::RetryLater(Format format, double seconds) {
    auto wait = engine::Delay(static_cast<int>(seconds * 1000));
    co_await wait;
    retryPending_[static_cast<std::size_t>(format)] = false;
    LoadFormat(format);
}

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

// ---- interstitial -----------------------------------------------------------------------

bool Tallowby_Admob::checkInterstitialAD() {
    return interstitialSlot_ && Interstitial_High_Ecpm && Interstitial_High_Ecpm->CanShow();
}

void Tallowby_Admob::loadInterstitialAD() {
    // Asked before the SDK is ready (the start-up request): made once it is.
    if (!isAdmobInitialized_) {
        interstitialWanted_ = true;
        return;
    }
    if (checkInterstitialAD()) return;
    if (interstitial_Status == AdsLoadingStatus::Loading) return;
    if (!Reachable() || !Interstitial_HighEcpm) return;
    engine::Ref<Tallowby_Admob> self(this);
    Int_FallOver.push_back([self] {
        if (self) self->loadInterstitialAD();
    });
    Tallowby_Logger::Tw_LogSender(E::Tw_LoadInterstitial_High_Ecpm);
    interstitial_Status = AdsLoadingStatus::Loading;
    // A replaced ad is destroyed; its events then change nothing.
    if (Interstitial_High_Ecpm) Interstitial_High_Ecpm->Destroy();
    Interstitial_High_Ecpm = nullptr;
    interstitialSlot_ = nullptr;
    sdk::ads::InterstitialAd::Load(
        interstitialID, sdk::ads::AdRequest{},
        [self](std::shared_ptr<sdk::ads::InterstitialAd> ad,
               std::optional<sdk::ads::LoadAdError> error) {
            OnMain(self, [ad, error](Tallowby_Admob& admob) {
                if (error) {
                    Tallowby_Logger::Tw_LogEvent(
                        "TW_Interstitial ad failed to load an ad with error : " + error->ToString(),
                        "TW_Interstitial_LoadFailed");
                    interstitial_Status = AdsLoadingStatus::NoInventory;
                    admob.ScheduleRetry(Format::Interstitial);
                    return;
                }
                if (!ad) {
                    Tallowby_Logger::Tw_LogEvent(
                        "TW_Unexpected error: Interstitial load event fired with null ad and null "
                        "error.",
                        "TW_Interstitial_NullLoad");
                    interstitial_Status = AdsLoadingStatus::NoInventory;
                    return;
                }
                Tallowby_Logger::Tw_LogEvent("TW_Interstitial ad loaded with response : " +
                                                 ResponseText(ad->GetResponseInfo()),
                                             "TW_Interstitial_Loaded");
                admob.Interstitial_High_Ecpm = ad;
                auto slot = std::make_shared<Slot>();
                slot->format = Format::Interstitial;
                slot->ad = ad;
                admob.interstitialSlot_ = slot;
                admob.BindFullScreen(slot);
                interstitial_Status = AdsLoadingStatus::Loaded;
                admob.failures_[0] = 0;
            });
        });
}

void Tallowby_Admob::showInterstitialAD(std::string_view Placement) {
    if (!isAdmobInitialized_ || !ServerAds) return;
    if (AdFrequency != 0 && CurrentTime < AdFrequency) {
        Logger::ShowLog("Frequency Ad Return");
        return;
    }
    // No notice and no reset of the interval for an ad that is not there.
    if (!(Interstitial_HighEcpm && checkInterstitialAD())) {
        FailOver(AdType::Interstitial, "Interstitial_Fail");
        loadInterstitialAD();
        return;
    }
    CurrentTime = 0;
    if (engine::GameObject* notice = AdBreakpanel.get()) notice->SetActive(true);
    StartTask(ShowInterstitialRoutine(std::string(Placement)));
}

engine::Routine Tallowby_Admob::ShowInterstitialRoutine(std::string placement) {
    auto wait = engine::Delay(kAdBreakMilliseconds);
    co_await wait;
    if (Interstitial_HighEcpm && checkInterstitialAD()) {
        auto slot = interstitialSlot_;
        AnyFullScreenShow();
        Tallowby_Logger::Tw_LogSender(E::Tw_Interstitial_WillDisplay_High_Ecpm);
        slot->monetization = AdType::Interstitial;
        slot->placement = placement;
        slot->gaType = GaType::Interstitial;
        slot->gaPlacement = "Admob_Interstitial";
        slot->shown = true;
        showing_.push_back(slot);
        interstitialSlot_ = nullptr;
        auto ad = std::move(Interstitial_High_Ecpm);
        interstitial_Status = AdsLoadingStatus::NotLoaded;
        ad->Show();
    } else {
        FailOver(AdType::Interstitial, "Interstitial_Fail");
    }
    Invoke(&Tallowby_Admob::LoadInter, kLoadInterAfterShowSeconds);
    if (engine::GameObject* notice = AdBreakpanel.get()) notice->SetActive(false);
}

void Tallowby_Admob::LoadInter() {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find())
        if (PrefsManager::GetInterInt() != InterstitialPattern::kStartupRequestPending)
            ads->loadInterstitialAD();
}

// ---- rewarded video ---------------------------------------------------------------------

bool Tallowby_Admob::checkRewardAD() {
    return rewardedSlot_ && rewardBasedVideo && rewardBasedVideo->CanShow();
}

void Tallowby_Admob::loadRewardVideoAD() {
    if (!isAdmobInitialized_ || checkRewardAD()) return;
    if (rewardADs_Status == AdsLoadingStatus::Loading) return;
    if (!Reachable() || !RewardVideo_High_Ecpm) return;
    engine::Ref<Tallowby_Admob> self(this);
    RewardVideo_FallOver.push_back([self] {
        if (self) self->loadRewardVideoAD();
    });
    Tallowby_Logger::Tw_LogSender(E::Tw_LoadRewardedVideo_High_Ecpm);
    rewardADs_Status = AdsLoadingStatus::Loading;
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    rewardBasedVideo = nullptr;
    rewardedSlot_ = nullptr;
    sdk::ads::RewardedAd::Load(
        rewardedVideo, sdk::ads::AdRequest{},
        [self](std::shared_ptr<sdk::ads::RewardedAd> ad,
               std::optional<sdk::ads::LoadAdError> error) {
            OnMain(self, [ad, error](Tallowby_Admob& admob) {
                if (error || !ad) {
                    Tallowby_Logging::Log(
                        error ? "TW_Rewarded ad failed to load an ad with error : " +
                                    error->ToString()
                              : std::string("TW_Unexpected error: Rewarded load event fired with "
                                            "null ad and null error."));
                    rewardADs_Status = AdsLoadingStatus::NoInventory;
                    admob.TierFailed(Format::Rewarded);
                    return;
                }
                Tallowby_Logging::Log("TW_Rewarded ad loaded with response : " +
                                      ResponseText(ad->GetResponseInfo()));
                admob.rewardBasedVideo = ad;
                auto slot = std::make_shared<Slot>();
                slot->format = Format::Rewarded;
                slot->ad = ad;
                admob.rewardedSlot_ = slot;
                admob.BindFullScreen(slot);
                rewardADs_Status = AdsLoadingStatus::Loaded;
                admob.failures_[1] = 0;
            });
        });
}

void Tallowby_Admob::showRewardVideo(RewardUserDelegate _delegate) {
    if (!RewardVideo_High_Ecpm) return;
    NotifyReward = _delegate;
    Tallowby_Logger::Tw_LogSender(E::Tw_ShowRewardedVideo_High_Ecpm);
    if (!checkRewardAD()) {
        NotifyReward = nullptr;
        packages::Toast::Show(" No Video Ads Available");
        FailOver(AdType::Rewarded, "Rewarded_Fail");
        loadRewardVideoAD();
        return;
    }
    auto slot = rewardedSlot_;
    AnyFullScreenShow();
    Tallowby_Logger::Tw_LogSender(E::Tw_RewardedVideo_WillDisplay_High_Ecpm);
    slot->reward = std::move(_delegate);
    slot->shown = true;
    showing_.push_back(slot);
    rewardedSlot_ = nullptr;
    auto ad = std::move(rewardBasedVideo);
    rewardADs_Status = AdsLoadingStatus::NotLoaded;
    engine::Ref<Tallowby_Admob> self(this);
    ad->Show([self, slot](const sdk::ads::Reward& reward) {
        OnMain(self, [slot, reward](Tallowby_Admob& admob) {
            admob.OnEarned(*slot, reward.amount, reward.type);
        });
    });
}

// ---- rewarded interstitial --------------------------------------------------------------

bool Tallowby_Admob::checkRewardIntAD() {
    return rewardedInterstitialSlot_ && rewardedInterstitialAd &&
           rewardedInterstitialHighECPMLoaded && rewardedInterstitialAd->CanShow();
}

void Tallowby_Admob::loadRewardInt() {
    if (!isAdmobInitialized_ || checkRewardIntAD()) return;
    if (rewardInterstitial_Status == AdsLoadingStatus::Loading) return;
    if (!Reachable()) return;
    Tallowby_Logger::Tw_LogSender(E::Tw_LoadRewardedInterstitialAd_H_ECPM);
    rewardInterstitial_Status = AdsLoadingStatus::Loading;
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    rewardedInterstitialAd = nullptr;
    rewardedInterstitialSlot_ = nullptr;
    rewardedInterstitialHighECPMLoaded = false;
    engine::Ref<Tallowby_Admob> self(this);
    sdk::ads::RewardedInterstitialAd::Load(
        rewardInterstitial, sdk::ads::AdRequest{},
        [self](std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
               std::optional<sdk::ads::LoadAdError> error) {
            OnMain(self, [ad, error](Tallowby_Admob& admob) {
                if (error || !ad) {
                    Tallowby_Logging::Log(
                        error ? "TW_Rewarded interstitial ad failed to load an ad with error : " +
                                    error->ToString()
                              : std::string("TW_Unexpected error: Rewarded interstitial load event "
                                            "fired with null ad and null error."));
                    rewardInterstitial_Status = AdsLoadingStatus::NoInventory;
                    admob.ScheduleRetry(Format::RewardedInterstitial);
                    return;
                }
                Tallowby_Logging::Log("TW_Rewarded interstitial ad loaded with response : " +
                                      ResponseText(ad->GetResponseInfo()));
                admob.rewardedInterstitialAd = ad;
                auto slot = std::make_shared<Slot>();
                slot->format = Format::RewardedInterstitial;
                slot->ad = ad;
                admob.rewardedInterstitialSlot_ = slot;
                admob.BindFullScreen(slot);
                admob.rewardedInterstitialHighECPMLoaded = true;
                rewardInterstitial_Status = AdsLoadingStatus::Loaded;
                admob.failures_[2] = 0;
            });
        });
}

void Tallowby_Admob::showRewardInt(RewardUserDelegate _delegate) {
    NotifyReward = _delegate;
    Tallowby_Logger::Tw_LogSender(E::Tw_ShowRewardedInterstitialAd_H_ECPM);
    if (!checkRewardIntAD()) {
        NotifyReward = nullptr;
        packages::Toast::Show(" No Video Ads Available");
        FailOver(AdType::RewardedInterstitial, "RewardedInterstitial_Fail");
        loadRewardInt();
        return;
    }
    auto slot = rewardedInterstitialSlot_;
    AnyFullScreenShow();
    slot->gaType = GaType::RewardedVideo;
    slot->gaPlacement = "Admob_RewardInter";
    slot->monetization = AdType::RewardedInterstitial;
    slot->placement = StaticVeriables::RewardedVariable;
    slot->reward = std::move(_delegate);
    slot->shown = true;
    showing_.push_back(slot);
    rewardedInterstitialSlot_ = nullptr;
    rewardedInterstitialHighECPMLoaded = false;
    auto ad = std::move(rewardedInterstitialAd);
    rewardInterstitial_Status = AdsLoadingStatus::NotLoaded;
    engine::Ref<Tallowby_Admob> self(this);
    ad->Show([self, slot](const sdk::ads::Reward& reward) {
        OnMain(self, [slot, reward](Tallowby_Admob& admob) {
            admob.OnEarned(*slot, reward.amount, reward.type);
        });
    });
}

// ---- the combined show ------------------------------------------------------------------

void Tallowby_Admob::showRewardednterstitialAD(RewardUserDelegate _delegate) {
    if (!isAdmobInitialized_) return;
    // Ads switched off remotely: the action the ad would pay for simply happens.
    if (!ServerAds) {
        if (_delegate) _delegate();
        return;
    }
    if (Interstitial_HighEcpm && checkInterstitialAD()) {
        auto slot = interstitialSlot_;
        AnyFullScreenShow();
        Tallowby_Logger::Tw_LogSender(E::Tw_Interstitial_WillDisplay_High_Ecpm);
        slot->monetization = AdType::Interstitial;
        slot->placement = "ShowInterstitialAD";
        slot->gaType = GaType::Interstitial;
        slot->gaPlacement = "Admob_ShowInterstitialAD";
        // Paid once the interstitial has really opened.
        slot->reward = std::move(_delegate);
        slot->payOnOpen = true;
        slot->shown = true;
        showing_.push_back(slot);
        interstitialSlot_ = nullptr;
        auto ad = std::move(Interstitial_High_Ecpm);
        interstitial_Status = AdsLoadingStatus::NotLoaded;
        NotifyReward = slot->reward;
        ad->Show();
        return;
    }
    if (checkRewardIntAD()) {
        auto slot = rewardedInterstitialSlot_;
        AnyFullScreenShow();
        slot->gaType = GaType::RewardedVideo;
        slot->gaPlacement = "Admob_ShowRewardedInterstitialAD";
        slot->monetization = AdType::RewardedInterstitial;
        slot->placement = "ShowRewardedInterstitialAD";
        NotifyReward = _delegate;
        slot->reward = std::move(_delegate);
        slot->shown = true;
        showing_.push_back(slot);
        rewardedInterstitialSlot_ = nullptr;
        rewardedInterstitialHighECPMLoaded = false;
        auto ad = std::move(rewardedInterstitialAd);
        rewardInterstitial_Status = AdsLoadingStatus::NotLoaded;
        engine::Ref<Tallowby_Admob> self(this);
        ad->Show([self, slot](const sdk::ads::Reward& reward) {
            OnMain(self, [slot, reward](Tallowby_Admob& admob) {
                admob.OnEarned(*slot, reward.amount, reward.type);
            });
        });
        return;
    }
    packages::Toast::Show(" Ad Not Available ");
    FailOver(AdType::RewardedInterstitial, "ShowRewardedInterstitialAD_Fail");
    loadInterstitialAD();
    loadRewardInt();
}

}  // namespace game::Tallowby_Mediation
