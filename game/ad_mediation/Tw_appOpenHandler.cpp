/*
 * Keeps one app open ad loaded and shows it when the player returns to the game. A load stores the
 * ad with its expiry time and binds its events; OnApplicationPause then decides between showing
 * it, loading another and doing nothing. Closing or failing to show drops the ad, starts the next
 * load and brings back the banners that were up. SDK callbacks go through OnMain before they touch
 * the handler, and loading_, showing_ and the full-screen count keep these steps from overlapping.
 */
#include "game/ad_mediation/Tw_appOpenHandler.h"

#include "engine/app/ApplicationState.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/ad_mediation/Tallowby_Admob.h"
#include "game/analytics/AnalyticsManager.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/BannerView.h"
#include "game/ad_mediation/SdkHandoff.h"

namespace game {

using SdkHandoff::OnMain;

using Tallowby_Mediation::Tallowby_Admob;

engine::Ref<Tw_appOpenHandler> Tw_appOpenHandler::Instance;

namespace {

std::chrono::system_clock::time_point Now() {
    return engine::Engine::current().Service<engine::ApplicationState>().UtcNow();
}


bool Visible(const std::shared_ptr<sdk::ads::BannerView>& view) {
    return view && view->isVisible();
}

}  // namespace

// The first live handler keeps Instance; a later one marks itself duplicate and then neither loads
// nor answers a return.
void Tw_appOpenHandler::Awake() {
    if (Tw_appOpenHandler* first = Instance.get(); first && first != this) {
        duplicate_ = true;
        return;
    }
    Instance = this;
}

void Tw_appOpenHandler::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the first handler.
    if (Instance.get() == this) Instance = nullptr;
}

void Tw_appOpenHandler::LoadAppOpenAd() {
    if (duplicate_ || loading_) return;
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd = nullptr;
    }
    engine::Log::Info("Loading the app open ad.");
    loading_ = true;
    engine::Ref<Tw_appOpenHandler> self(this);
    sdk::ads::AppOpenAd::Load(
        _adUnitId, sdk::ads::AdRequest{},
        [self](std::shared_ptr<sdk::ads::AppOpenAd> ad, std::optional<sdk::ads::LoadAdError> error) {
            OnMain(self, [ad, error](Tw_appOpenHandler& handler) {
                // Cleared before the error check, since a failed load would otherwise block every
                // later one. A failure is not retried here; the next return to the game can start
                // a new load.
                handler.loading_ = false;
                if (error || !ad) {
                    engine::Log::Error("app open ad failed to load an ad with error : " +
                                       (error ? error->ToString() : std::string("none")));
                    return;
                }
                engine::Log::Info("App open ad loaded with response : " +
                                  SdkHandoff::ResponseText(ad->GetResponseInfo()));
                // The lifetime counts from this moment: an ad stored at 10:00 can be shown until
                // just before 14:00.
                handler._expireTime = Now() + kAdLifetime;
                handler.appOpenAd = ad;
                handler.BindEvents(ad);
            });
        });
}

bool Tw_appOpenHandler::IsAdAvailable() const {
    return appOpenAd && appOpenAd->CanShow() && Now() < _expireTime;
}

void Tw_appOpenHandler::ShowAppOpenAd() {
    Tallowby_Admob* admob = engine::Engine::current().FindObjectOfType<Tallowby_Admob>();
    if (!admob || !admob->ServerAds) return;
    if (!IsAdAvailable()) {
        engine::Log::Error("App open ad is not ready yet.");
        return;
    }
    // Visibility is read before the hide calls below; afterwards both banners would read as hidden
    // and none would come back.
    Tallowby_Admob* banners = dynamic_cast<Tallowby_Admob*>(handler.get());
    banner1WasShown_ = banners && Visible(banners->SmallBanner_L_Medium_Ecpm);
    banner2WasShown_ = banners && Visible(banners->SmallBanner_R_Medium_Ecpm);
    if (Tw_AdsCall* ads = handler.get()) {
        ads->hideBanner1();
        ads->hideBanner2();
    }
    engine::Log::Info("Showing app open ad.");
    // Raised before Show, so a return to the game that arrives before the opened event already
    // counts as the ad being up. The closed handler also ignores a close without it.
    showing_ = true;
    appOpenAd->Show();
}

void Tw_appOpenHandler::BindEvents(const std::shared_ptr<sdk::ads::AppOpenAd>& ad) {
    engine::Ref<Tw_appOpenHandler> self(this);
    // The ad's own events hold this capture, so a shared pointer would make the ad keep itself
    // alive.
    std::weak_ptr<sdk::ads::AppOpenAd> weak = ad;
    // Only the ad held now counts; a replaced one changes nothing.
    auto current = [weak](Tw_appOpenHandler& h) {
        auto a = weak.lock();
        return a && a == h.appOpenAd;
    };
    ad->paid += [self](const sdk::ads::AdValue& value) {
        OnMain(self, [value](Tw_appOpenHandler&) {
            engine::Log::Info("App open ad paid " + std::to_string(value.valueMicros) + " " +
                              value.currencyCode + ".");
        });
    };
    ad->impressionRecorded += [self] {
        OnMain(self, [](Tw_appOpenHandler&) {
            engine::Log::Info("App open ad recorded an impression.");
            if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
                analytics->MonetizationEvent(AdType::AppOpen, "none");
        });
    };
    ad->clicked += [self] {
        OnMain(self, [](Tw_appOpenHandler&) { engine::Log::Info("App open ad was clicked."); });
    };
    ad->opened += [self, current] {
        OnMain(self, [current](Tw_appOpenHandler& h) {
            engine::Log::Info("App open ad full screen content opened.");
            if (current(h)) h.FullScreenAdOpened();
        });
    };
    ad->closed += [self, current] {
        OnMain(self, [current](Tw_appOpenHandler& h) {
            // Acts once per showing: a close for a replaced ad, or after a failure has already
            // cleared the state, is ignored.
            if (!current(h) || !h.showing_) return;
            h.showing_ = false;
            h.FullScreenAdClosed();
            // Dropped before the reload, so LoadAppOpenAd finds no held ad and `current` is false
            // for late events of this one.
            h.appOpenAd = nullptr;
            h.LoadAppOpenAd();
            // The banners that were up before the ad come back; hidden ones stay hidden.
            if (Tw_AdsCall* ads = h.handler.get()) {
                if (h.banner1WasShown_) ads->showBanner1();
                if (h.banner2WasShown_) ads->showBanner2();
            }
            engine::Log::Info("App open ad full screen content closed.");
        });
    };
    ad->failedToShow += [self, current](const sdk::ads::AdError& error) {
        // The text is copied out now because the error reference may not outlive this callback,
        // while the inner function can run later.
        OnMain(self, [current, text = error.ToString()](Tw_appOpenHandler& h) {
            engine::Log::Error("App open ad failed to open full screen content with error : " +
                               text);
            if (!current(h)) return;
            h.showing_ = false;
            h.appOpenAd = nullptr;
            if (Tw_AdsCall* ads = h.handler.get()) {
                if (h.banner1WasShown_) ads->showBanner1();
                if (h.banner2WasShown_) ads->showBanner2();
            }
            h.LoadAppOpenAd();
        });
    };
}

void Tw_appOpenHandler::FullScreenAdOpened() {
    ++fullScreenOpen_;
}

void Tw_appOpenHandler::FullScreenAdClosed() {
    // Stops at zero, because a close without an open would leave -1 and the next open would then
    // count as 0, that is, as no ad open.
    if (fullScreenOpen_ > 0) --fullScreenOpen_;
    // That ad's own return has been answered (or comes within the grace time below).
    AdShowing = false;
    lastFullScreenClose_ = engine::Engine::current().time().unscaled;
}

bool Tw_appOpenHandler::JustAfterFullScreen() const {
    // -1 means no full-screen ad has closed yet; without this test a return in the first second of
    // the run would look like one just after an ad.
    if (lastFullScreenClose_ < 0) return false;
    // With a close at 12.0 s, a return at 12.8 s is ignored and one at 13.0 s is answered.
    return engine::Engine::current().time().unscaled - lastFullScreenClose_ <
           engine::SecondsToTicks(kAfterFullScreenSeconds);
}

void Tw_appOpenHandler::OnApplicationPause(bool paused) {
    if (paused || duplicate_) return;
    // Read and cleared before the other tests, so one full-screen show excuses one return,
    // whichever test ends the method.
    const bool wasShowing = AdShowing;
    AdShowing = false;
    // Returning from a full-screen ad (or while one is still up) is no return to the game.
    if (wasShowing || fullScreenAdOpen() || showing_ || JustAfterFullScreen()) return;
    // An expired ad fails this test and is replaced by the load. That ad waits for a later return
    // and is not shown when it arrives.
    if (IsAdAvailable())
        ShowAppOpenAd();
    else if (!loading_)
        LoadAppOpenAd();
}

}  // namespace game
