/*
 * Plays the ad network for one engine: it decides when a call is made whether a request fills or a
 * show fails, then has the host deliver the outcome after a configured delay. Load combines a
 * draw, the script and the initialized flag into one answer, while PlanShow turns a draw and the
 * viewer settings into timed steps for the ad to play back. Configuration, draws, cover count and
 * consent share mutex_, which is released before observers and completion callbacks run. Consent
 * is kept in memory and mirrored to the settings store.
 */
#include "sdk/ads/AdsSimulator.h"

#include <algorithm>

#include "engine/app/ApplicationState.h"
#include "engine/core/Engine.h"
#include "sdk/ads/FullScreenAd.h"
#include "engine/store/SettingsStore.h"

namespace sdk::ads {

namespace {

struct AdsService final : engine::EngineService {
    explicit AdsService(engine::Engine& engine)
        : simulator(std::make_shared<AdsSimulator>(engine, SdkHost::Of(engine))) {}
    std::shared_ptr<AdsSimulator> simulator;
};

// Both steps mean the viewer has finished watching; DrawShow charges the watch time to whichever
// comes first.
bool EndsWatch(ViewerStep step) {
    return step == ViewerStep::Reward || step == ViewerStep::Closed;
}

}  // namespace

// config_ is declared before random_, so the seed is ready when the draws are seeded. The stored
// status is clamped because the store can hold any integer: a saved 7 becomes 3.
AdsSimulator::AdsSimulator(engine::Engine& engine, std::shared_ptr<SdkHost> host)
    : engine_(engine),
      host_(std::move(host)),
      config_(AdsConfig::Default()),
      random_(config_.seed) {
    int stored = engine_.prefs().GetInt(kConsentStatusKey, 0);
    consentStatus_ = static_cast<ConsentStatus>(std::clamp(stored, 0, 3));
}

std::shared_ptr<AdsSimulator> AdsSimulator::Of(engine::Engine& engine) {
    return engine.Service<AdsService>().simulator;
}

std::shared_ptr<AdsSimulator> AdsSimulator::Current() {
    return Of(engine::Engine::current());
}

// Starts the outcomes over: the same seed repeats the same draws, and scripts begin at their first
// entry. Initialization, consent and the response counter carry on unchanged.
void AdsSimulator::Configure(const AdsConfig& config) {
    {
        std::lock_guard lock(mutex_);
        config_ = config;
        random_.Seed(config.seed);
        scriptUsed_ = {};
    }
    host_->SetNetworkAvailable(config.network);
}

void AdsSimulator::Update(const std::function<void(AdsConfig&)>& change) {
    bool network;
    {
        std::lock_guard lock(mutex_);
        // Runs with mutex_ held, so `change` must not call methods such as config() that take the
        // same non-recursive lock. A seed changed here does not reseed random_.
        change(config_);
        scriptUsed_ = {};
        network = config_.network;
    }
    host_->SetNetworkAvailable(network);
}

void AdsSimulator::SetCurrentAd(std::weak_ptr<FullScreenAd> ad) {
    std::lock_guard lock(mutex_);
    current_ = std::move(ad);
}

std::shared_ptr<FullScreenAd> AdsSimulator::currentAd() const {
    std::lock_guard lock(mutex_);
    return current_.lock();
}

// True means the ending was requested: EndShow queues it on the host, so the ad can still be
// showing() when this returns.
bool AdsSimulator::EndCurrentAd(bool watched) {
    auto ad = currentAd();
    if (!ad || !ad->showing()) return false;
    ad->EndShow(watched);
    return true;
}

void AdsSimulator::Cover(bool covering) {
    bool covered;
    {
        std::lock_guard lock(mutex_);
        // A count rather than a flag, so overlapping ads work: after two covers and one uncover it
        // is 1 and the game stays covered. The floor of 0 keeps a surplus uncover from cancelling
        // a later cover.
        covering_ = std::max(0, covering_ + (covering ? 1 : -1));
        covered = covering_ > 0;
    }
    engine::Engine* engine = &engine_;
    auto apply = [engine, covered] {
        engine->Service<engine::ApplicationState>().SetCovered(covered);
    };
    // The application state is changed on the main thread, so a call from the SDK thread is posted
    // there. Other callers are taken to be on the main thread already.
    if (host_->onSdkThread())
        host_->PostToMain(apply);
    else
        apply();
}

AdsConfig AdsSimulator::config() const {
    std::lock_guard lock(mutex_);
    return config_;
}

// Keeps the top 53 bits and scales them by 2^-53, giving a value from 0 up to but not including 1.
// Hence `draw < 1.0` always holds and `draw < 0.0` never does. The caller must hold mutex_, which
// guards random_.
double AdsSimulator::Draw() {
    return static_cast<double>(random_.NextU64() >> 11) * 0x1.0p-53;
}

void AdsSimulator::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    {
        std::lock_guard lock(mutex_);
        // Set at once, not after the latency, so a Load made right after Initialize is accepted
        // even before onComplete runs, and also when no callback is given.
        initialized_ = true;
    }
    if (!onComplete) return;
    std::map<std::string, AdapterStatus> adapters;
    double latency;
    {
        std::lock_guard lock(mutex_);
        // The map is keyed by class name, so of two adapters with the same name the later one
        // wins.
        for (const auto& a : config_.adapters)
            adapters[a.className] =
                AdapterStatus{a.ready ? AdapterState::Ready : AdapterState::NotReady, a.description,
                              static_cast<int>(a.latencyMillis)};
        latency = config_.initLatencySeconds;
    }
    host_->Schedule(latency, [status = InitializationStatus(std::move(adapters)),
                              onComplete = std::move(onComplete)] { onComplete(status); });
}

bool AdsSimulator::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void AdsSimulator::SetCallObserver(CallObserver observer) {
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
}

void AdsSimulator::Report(const AdCall& call) {
    CallObserver observer;
    {
        std::lock_guard lock(observerMutex_);
        // The copy lets the observer run without the lock, so it may itself call Report or
        // SetCallObserver without deadlock.
        observer = observer_;
    }
    if (observer) observer(call);
}

void AdsSimulator::Load(AdFormat format, const std::string& adUnitId, LoadDelivery deliver) {
    if (!deliver) return;
    Report({"load", format, adUnitId, {}});
    CallObserver observer;
    {
        std::lock_guard lock(observerMutex_);
        observer = observer_;
    }
    // The answer goes to whoever listened when the request was made.
    deliver = [deliver = std::move(deliver), observer = std::move(observer), format, adUnitId](
                  std::optional<LoadAdError> error, ResponseInfo response) {
        // The observer hears the answer before the game does, and the message is read here because
        // the next statement moves the error away.
        if (observer)
            observer(error ? AdCall{"load-failed", format, adUnitId, error->message()}
                           : AdCall{"loaded", format, adUnitId, {}});
        deliver(std::move(error), std::move(response));
    };
    std::optional<LoadErrorCode> failure;
    bool uninitialized = false;
    ResponseInfo response;
    double latency;
    {
        std::lock_guard lock(mutex_);
        const FormatConfig& f = config_.format(format);
        latency = f.loadLatencySeconds;
        // Drawn before the script and the other checks, so each request uses exactly one draw
        // whatever its outcome, and later draws don't shift when a script is added.
        bool filled = Draw() < f.fillRate;
        std::optional<LoadErrorCode> scripted;
        std::size_t& used = scriptUsed_[static_cast<std::size_t>(format)];
        if (used < f.script.size()) {
            // An empty entry means fill, a code means that failure. With the script {empty,
            // NoFill}, the first request fills, the second fails and the third goes by its draw.
            scripted = f.script[used++];
            filled = !scripted;
        }
        // The order sets which error wins: missing initialization, then an empty ad unit, then no
        // fill. A script entry is used up in all these cases.
        if (!initialized_) {
            uninitialized = true;
        } else if (adUnitId.empty()) {
            failure = LoadErrorCode::InvalidRequest;
        } else if (!filled) {
            failure = scripted.value_or(f.noFillError);
        } else {
            // The first ready adapter in configuration order gets the credit; this name stands if
            // none is ready.
            std::string adapter = "sdk.ads.MobileAds";
            for (const auto& a : config_.adapters)
                if (a.ready) {
                    adapter = a.className;
                    break;
                }
            response = ResponseInfo(
                "sim-" + std::string(AdFormatName(format)) + "-" + std::to_string(++responses_),
                adapter, adUnitId, format);
        }
    }
    SdkHost* host = host_.get();
    host_->Schedule(latency, [host, failure, uninitialized, response, deliver = std::move(deliver)] {
        if (uninitialized) {
            deliver(LoadAdError(LoadErrorCode::Internal,
                                "The Mobile Ads SDK is not initialized: call MobileAds::Initialize first.",
                                ResponseInfo()),
                    ResponseInfo());
        } else if (!host->networkAvailable()) {
            // Tested at delivery, so going offline during the latency turns even a filled request
            // into a network error, and it also outranks the failure chosen earlier.
            deliver(LoadAdError(LoadErrorCode::NetworkError, ResponseInfo()), ResponseInfo());
        } else if (failure) {
            deliver(LoadAdError(*failure, ResponseInfo()), ResponseInfo());
        } else {
            deliver(std::nullopt, response);
        }
    });
}

AdsSimulator::ShowPlan AdsSimulator::PlanShow(AdFormat format, bool rewarded,
                                            const std::string& adUnitId) {
    ShowPlan plan = DrawShow(format, rewarded);
    // Nothing opens over a full-screen ad still on screen (an app-open ad on the way back to
    // the game while an interstitial is up); the draw above is made either way, so the runs
    // that follow stay as the seed gives them.
    if (format == AdFormat::AppOpen && !plan.failure) {
        const std::shared_ptr<FullScreenAd> current = currentAd();
        if (current && current->showing()) {
            // failureDelaySeconds stays 0 here, so this refusal is due immediately, while failures
            // from DrawShow wait for openDelaySeconds.
            plan.failure = AdError(static_cast<int>(ShowErrorCode::Internal),
                                   "Another full-screen ad is already showing.");
            plan.steps.clear();
        }
    }
    Report(plan.failure ? AdCall{"show-failed", format, adUnitId, plan.failure->message()}
                        : AdCall{"shown", format, adUnitId, {}});
    return plan;
}

// Adds up the delays step by step. With the default viewer, a rewarded show opens at 0.1 s, then
// has impression at 0.15, paid at 0.2, reward at 2.2 and closed at 2.25; without a reward, closed
// comes at 2.2.
AdsSimulator::ShowPlan AdsSimulator::DrawShow(AdFormat format, bool rewarded) {
    std::lock_guard lock(mutex_);
    const FormatConfig& f = config_.format(format);
    const ViewerConfig& v = f.viewer;
    ShowPlan plan;
    plan.value = AdValue{f.paidMicros, config_.currency};
    plan.reward = Reward{f.rewardAmount, f.rewardType};
    plan.covers = format != AdFormat::Banner && f.pausesApp;
    // Taken before any return, and for banners too, so each show uses one draw.
    const double draw = Draw();
    if (format != AdFormat::Banner) {
        std::optional<ShowErrorCode> code;
        // A paused game outranks the configured failure, so failToShowCode is not used then.
        if (engine_.paused())
            code = ShowErrorCode::AppNotForeground;
        else if (v.failToShow || draw < f.showFailureRate)
            code = v.failToShowCode;
        if (code) {
            plan.failure = AdError::Show(*code);
            plan.failureDelaySeconds = v.openDelaySeconds;
            return plan;
        }
    }
    double t = v.openDelaySeconds;
    bool first = true;
    bool watched = false;
    for (ViewerStep step : v.order) {
        // Skipped before any time is added, so the watch time falls to the closed step instead.
        if (step == ViewerStep::Reward && (!rewarded || v.missingReward)) continue;
        const bool ends = EndsWatch(step);
        if (!first)
            t += ends && !watched ? v.watchSeconds : v.gapSeconds;
        else if (ends)
            t += v.watchSeconds;
        first = false;
        watched = watched || ends;
        // A missing close stays in the plan as a silent step, so the ad still stops covering the
        // game at that time.
        const bool silent = step == ViewerStep::Closed && v.missingClose;
        plan.steps.push_back({t, step, silent});
        // The repeat has the same delay as the original. doubleClose gives way to missingClose,
        // otherwise the repeat would raise the event that is meant to be missing.
        if ((step == ViewerStep::Reward && v.doubleReward) ||
            (step == ViewerStep::Closed && v.doubleClose && !silent) ||
            (step == ViewerStep::Opened && v.doubleOpen) ||
            (step == ViewerStep::Impression && v.doubleImpression))
            plan.steps.push_back({t, step});
    }
    return plan;
}

// ---- consent ------------------------------------------------------------------------------

void AdsSimulator::SetConsentStatus(ConsentStatus status) {
    {
        std::lock_guard lock(mutex_);
        consentStatus_ = status;
    }
    // The settings store belongs to the main thread.
    engine::Engine* engine = &engine_;
    // Unknown is stored as an absent key, so a reset leaves nothing behind in the store.
    auto persist = [engine, status] {
        if (status == ConsentStatus::Unknown)
            engine->prefs().DeleteKey(kConsentStatusKey);
        else
            engine->prefs().SetInt(kConsentStatusKey, static_cast<int>(status));
    };
    if (host_->onSdkThread())
        host_->PostToMain(persist);
    else
        persist();
}

void AdsSimulator::UpdateConsent(const ConsentRequestParameters& parameters,
                                 std::function<void(std::optional<FormError>)> done) {
    double latency = config().consent.latencySeconds;
    host_->Schedule(latency, [this, parameters, done = std::move(done)] {
        if (!host_->networkAvailable()) {
            if (done)
                done(FormError{
                    FormErrorCode::Network,
                    "Consent information could not be updated: the network is unreachable."});
            return;
        }
        // Read when the answer arrives, so changes made during the latency count; only the latency
        // itself was fixed at the call.
        ConsentConfig c = config().consent;
        bool eea = c.inEea;
        if (parameters.consentDebugSettings.debugGeography == DebugGeography::Eea) eea = true;
        if (parameters.consentDebugSettings.debugGeography == DebugGeography::NotEea) eea = false;
        // Obtained survives only inside the EEA. A user who consented and then updates outside it
        // becomes NotRequired, and is Required again after returning.
        ConsentStatus next =
            eea ? (consentStatus() == ConsentStatus::Obtained ? ConsentStatus::Obtained
                                                              : ConsentStatus::Required)
                : ConsentStatus::NotRequired;
        {
            // The block ends before the calls below, which lock mutex_ themselves.
            std::lock_guard lock(mutex_);
            consentInfoUpdated_ = true;
            formAvailable_ = eea && c.formAvailable;
        }
        if (next != consentStatus()) SetConsentStatus(next);
        if (done) done(std::nullopt);
    });
}

ConsentStatus AdsSimulator::consentStatus() const {
    std::lock_guard lock(mutex_);
    return consentStatus_;
}

bool AdsSimulator::consentFormAvailable() const {
    std::lock_guard lock(mutex_);
    return consentInfoUpdated_ && formAvailable_;
}

// `done` must be callable, as it is invoked unchecked. Being offline is reported ahead of a form
// that is unavailable.
void AdsSimulator::LoadConsentForm(std::function<void(std::optional<FormError>)> done) {
    double latency = config().consent.latencySeconds;
    host_->Schedule(latency, [this, done = std::move(done)] {
        if (!host_->networkAvailable())
            done(FormError{FormErrorCode::Network,
                           "The consent form could not be loaded: the network is unreachable."});
        else if (!consentFormAvailable())
            done(FormError{FormErrorCode::FormUnavailable, "No consent form is available."});
        else
            done(std::nullopt);
    });
}

void AdsSimulator::ShowConsentForm(std::function<void(std::optional<FormError>)> dismissed) {
    ConsentConfig c = config().consent;
    host_->Schedule(c.decisionSeconds,
                    [this, decides = c.userDecides, dismissed = std::move(dismissed)] {
                        // Without a decision the status is left alone, yet `dismissed` still runs
                        // without an error.
                        if (decides) SetConsentStatus(ConsentStatus::Obtained);
                        if (dismissed) dismissed(std::nullopt);
                    });
}

// No form is available afterwards until UpdateConsent succeeds again.
void AdsSimulator::ResetConsent() {
    {
        std::lock_guard lock(mutex_);
        consentInfoUpdated_ = false;
        formAvailable_ = false;
    }
    SetConsentStatus(ConsentStatus::Unknown);
}

}  // namespace sdk::ads
