// The banner side of Tallowby_Admob: two small banners and the medium rectangle.
#include <exception>

#include "engine/log/Log.h"
#include "game/ad_mediation/Tallowby_Admob.h"
#include "game/ad_mediation/Tallowby_Logger.h"
#include "game/ad_mediation/Tallowby_Logging.h"
#include "game/ad_mediation/SdkHandoff.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/Logger.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/MainThreadExecutor.h"

namespace game::Tallowby_Mediation {

using E = Tw_AdmobEvents;

using SdkHandoff::OnMain;
using SdkHandoff::ResponseText;

// Answers from the flag that the loaded and loadFailed handlers of BindSmallBanner keep, not from
// the view itself, so hiding a banner leaves this true.
bool Tallowby_Admob::checkSmallFirstBannerAD() {
    return isSmallBannerLoadedFirst;
}
bool Tallowby_Admob::checkSmallSecondBannedAD() {
    return isSmallBannerLoadedSecond;
}
bool Tallowby_Admob::checkBigBannerAD() {
    return isMediumBannerLoaded;
}

// In the small-banner helpers, true picks the first banner's view, flag, status, unit id and
// position, and false picks the second's.
void Tallowby_Admob::loadBanner1() {
    LoadSmall(true);
}
void Tallowby_Admob::loadBanner2() {
    LoadSmall(false);
}
void Tallowby_Admob::showBanner1() {
    ShowSmall(true);
}
void Tallowby_Admob::showBanner2() {
    ShowSmall(false);
}
void Tallowby_Admob::hideBanner1() {
    HideSmall(true);
}
void Tallowby_Admob::hideBanner2() {
    HideSmall(false);
}
// Brings up the first small banner alone; the second and the medium one stay as they are.
void Tallowby_Admob::ShowBanner() {
    showBanner1();
}

// Replaces the view of one small banner and starts its request. Both early returns come before
// Destroy, so while the network is away, or the flag says loaded, the old view is left untouched.
void Tallowby_Admob::LoadSmall(bool first) {
    bool& loaded = first ? isSmallBannerLoadedFirst : isSmallBannerLoadedSecond;
    // A reference to the member, not a copy: the assignment below must reach the member, because
    // the handlers compare their own view with it.
    auto& view = first ? SmallBanner_L_Medium_Ecpm : SmallBanner_R_Medium_Ecpm;
    if (loaded || !Reachable()) return;
    AdsLoadingStatus& status = first ? smallBanner_Status : small2ndBanner_Status;
    // One request at a time; a pending one is answered before another is made.
    if (status == AdsLoadingStatus::Loading && view) return;
    // A replaced view goes away with its events. A banner loads hidden, unless it replaces
    // one on screen (the network came back under it): then the new one takes its place.
    const bool wasShown = view && view->isVisible();
    // The visibility had to be read before this call, since afterwards the old view can no longer
    // tell whether it was on screen.
    if (view) view->Destroy();
    view = sdk::ads::BannerView::Create(first ? banner1 : banner2, sdk::ads::AdSize::Banner(),
                                        first ? banner1_Position : banner2_Position);
    Tallowby_Logging::Log(first ? "TW_FirstSmallBanner_M_Ecpm" : "TW_SecondSmallBanner_M_Ecpm");
    // Handlers are attached and the status is set before LoadAd, so that an early answer finds its
    // handler and isn't overwritten by Loading.
    BindSmallBanner(view, first);
    status = AdsLoadingStatus::Loading;
    view->LoadAd(sdk::ads::AdRequest{});
    // Example: a visible banner whose refresh failed has its flag back at false, so a new load
    // replaces it; wasShown and ServerAds are both true and the new view isn't hidden. With the
    // ads switch off, or no view before, it is hidden.
    if (!(wasShown && ServerAds)) view->Hide();
}

// Connects one view's events to the state of its slot. The work runs later on the main thread,
// when the slot may already hold another view, so each handler first asks current and drops events
// of a replaced one.
void Tallowby_Admob::BindSmallBanner(const std::shared_ptr<sdk::ads::BannerView>& view,
                                     bool first) {
    engine::Ref<Tallowby_Admob> self(this);
    // Weak, because the view owns these handlers: a shared pointer captured in them would keep the
    // view alive through itself.
    std::weak_ptr<sdk::ads::BannerView> weak = view;
    auto current = [weak, first](Tallowby_Admob& admob) {
        auto v = weak.lock();
        // The member is read when the handler runs, not when it is bound. The test of v keeps an
        // expired view from matching an empty slot, as two null pointers compare equal.
        return v && v == (first ? admob.SmallBanner_L_Medium_Ecpm : admob.SmallBanner_R_Medium_Ecpm);
    };
    view->impressionRecorded += [self, first, current] {
        OnMain(self, [first, current](Tallowby_Admob& admob) {
            if (!current(admob)) return;
            // Without an analytics manager the impression is still written to the log below.
            if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
                analytics->MonetizationEvent(AdType::Banners,
                                             first ? "FirstBanner" : "SecondBanner");
            Logger::ShowLog(first ? "LeftBanner_AdIpressionEvent" : "RightBanner_AdIpressionEvent",
                            true);
        });
    };
    view->loaded += [self, first, current, weak] {
        OnMain(self, [first, current, weak](Tallowby_Admob& admob) {
            if (!current(admob)) return;
            // lock() can't give null here: current has just matched the view with the member that
            // holds it, and that member changes on the main thread, where this runs.
            Tallowby_Logging::Log("TW_Banner view loaded an ad with response : " +
                                  ResponseText(weak.lock()->GetResponseInfo()));
            (first ? smallBanner_Status : small2ndBanner_Status) = AdsLoadingStatus::Loaded;
            Tallowby_Logging::Log(first ? "TW_FirstSmallBanner_M_Loaded_Ecpm"
                                        : "TW_2ndSmallBanner_M_Loaded_Ecpm");
            (first ? isSmallBannerLoadedFirst : isSmallBannerLoadedSecond) = true;
        });
    };
    view->loadFailed += [self, first, current](const sdk::ads::LoadAdError& error) {
        // The text is taken from the error inside the callback, so only a string travels to the
        // main thread and the error object isn't needed later.
        OnMain(self, [first, current, text = error.ToString()](Tallowby_Admob& admob) {
            if (!current(admob)) return;
            const std::string line = "TW_Banner view failed to load an ad with error : " + text;
            if (first)
                engine::Log::Error(line);
            else
                Tallowby_Logging::Log(line);
            (first ? smallBanner_Status : small2ndBanner_Status) = AdsLoadingStatus::NoInventory;
            (first ? isSmallBannerLoadedFirst : isSmallBannerLoadedSecond) = false;
            Tallowby_Logging::Log(first ? "TW_FirstSmallBanner_M_Fail_Ecpm"
                                        : "TW_2ndSmallBanner_M_Failed_Ecpm");
        });
    };
}

// Hides first, outside the checks, so a show call made while the SDK isn't ready or the ads switch
// is off takes a visible banner down. With no view yet it starts a load instead; that banner
// begins hidden and needs a later show call.
void Tallowby_Admob::ShowSmall(bool first) {
    HideSmall(first);
    try {
        if (!isAdmobInitialized_ || !ServerAds) return;
        auto& view = first ? SmallBanner_L_Medium_Ecpm : SmallBanner_R_Medium_Ecpm;
        if (view) {
            if (first) Tallowby_Logging::Log("TW_ >> FirstBanner_Medium_Ecpm_Show");
            view->Hide();
            view->Show();
            view->SetPosition(first ? banner1_Position : banner2_Position);
            if (!first) Tallowby_Logging::Log("TW_SecondBanner_Medium__Ecpm_Show");
        } else {
            LoadSmall(first);
        }
    } catch (const std::exception& e) {
        Tallowby_Logging::Log(std::string("TW_Small Banner Error: ") + e.what());
    }
}

void Tallowby_Admob::HideSmall(bool first) {
    auto& view = first ? SmallBanner_L_Medium_Ecpm : SmallBanner_R_Medium_Ecpm;
    if (!view) return;
    view->Hide();
    Tallowby_Logging::Log("TW_Admob:smallBanner:Hide_M_Ecpm");
}

// Same guards as LoadSmall, but the new view is hidden even when it replaces a visible one.
// BottomLeft is just the starting corner; showBigBannerAD sets the position the caller wants.
void Tallowby_Admob::loadBigBannerAD() {
    if (isMediumBannerLoaded || !Reachable()) return;
    if (bigBanner_Status == AdsLoadingStatus::Loading && MediumBannerMediumEcpm) return;
    if (MediumBannerMediumEcpm) MediumBannerMediumEcpm->Destroy();
    Tallowby_Logger::Tw_LogSender(E::Tw_MediumBanner_Load_MediumEcpm);
    MediumBannerMediumEcpm = sdk::ads::BannerView::Create(
        bigBannerID, sdk::ads::AdSize::MediumRectangle(), sdk::ads::AdPosition::BottomLeft);
    BindMediumBanner(MediumBannerMediumEcpm);
    bigBanner_Status = AdsLoadingStatus::Loading;
    MediumBannerMediumEcpm->LoadAd(sdk::ads::AdRequest{});
    MediumBannerMediumEcpm->Hide();
}

// Works like BindSmallBanner, with more events. Handlers that change state or report analytics
// check current first; those that only write a log line may also run for a replaced view.
void Tallowby_Admob::BindMediumBanner(const std::shared_ptr<sdk::ads::BannerView>& view) {
    engine::Ref<Tallowby_Admob> self(this);
    std::weak_ptr<sdk::ads::BannerView> weak = view;
    auto current = [weak](Tallowby_Admob& admob) {
        auto v = weak.lock();
        return v && v == admob.MediumBannerMediumEcpm;
    };
    view->loaded += [self, current, weak] {
        OnMain(self, [current, weak](Tallowby_Admob& admob) {
            if (!current(admob)) return;
            Tallowby_Logging::Log("TW_Banner view loaded an ad with response : " +
                                  ResponseText(weak.lock()->GetResponseInfo()));
            bigBanner_Status = AdsLoadingStatus::Loaded;
            Tallowby_Logger::Tw_LogSender(E::Tw_MediumBanner_Loaded_MediumEcpm);
            // The first loaded medium banner stays in place (no new request here).
            isMediumBannerLoaded = true;
        });
    };
    view->loadFailed += [self, current](const sdk::ads::LoadAdError& error) {
        OnMain(self, [current, text = error.ToString()](Tallowby_Admob& admob) {
            if (!current(admob)) return;
            Tallowby_Logging::Log("TW_Banner view failed to load an ad with error : " + text);
            bigBanner_Status = AdsLoadingStatus::NotLoaded;
            Tallowby_Logger::Tw_LogSender(E::Tw_MediumBanner_NoInventory_MediumEcpm);
            // Clearing the flag lets the next loadBigBannerAD pass its first check and replace
            // this view.
            isMediumBannerLoaded = false;
        });
    };
    view->paid += [self, current](const sdk::ads::AdValue& value) {
        OnMain(self, [current, value](Tallowby_Admob& admob) {
            if (!current(admob)) return;
            // The amount is logged in micros, millionths of the currency unit: 2500 with USD means
            // 0.0025 dollars.
            Tallowby_Logging::Log("TW_Banner view paid " + std::to_string(value.valueMicros) + " " +
                                  value.currencyCode + ".");
        });
    };
    view->impressionRecorded += [self, current] {
        OnMain(self, [current](Tallowby_Admob& admob) {
            if (!current(admob)) return;
            Tallowby_Logging::Log("TW_Banner view recorded an impression.");
            if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
                analytics->MonetizationEvent(AdType::Mrec, "none");
        });
    };
    view->clicked += [self] {
        OnMain(self, [](Tallowby_Admob&) { Tallowby_Logging::Log("TW_Banner view was clicked."); });
    };
    view->opened += [self, current] {
        OnMain(self, [current](Tallowby_Admob& admob) {
            // Logged before the check, so an opening of a replaced view still leaves a line, while
            // the displayed event goes out for the current view only.
            Tallowby_Logging::Log("TW_Banner view full screen content opened.");
            if (current(admob)) Tallowby_Logger::Tw_LogSender(E::Tw_MediumBanner_Displayed_MediumEcpm);
        });
    };
    view->closed += [self] {
        OnMain(self, [](Tallowby_Admob&) {
            Tallowby_Logging::Log("TW_Banner view full screen content closed.");
        });
    };
}

// The show event is sent before the view is looked up, so it counts requests to show, not banners
// seen. Without a view nothing is loaded here; loadBigBannerAD has to come first.
void Tallowby_Admob::showBigBannerAD(sdk::ads::AdPosition pos) {
    try {
        if (!isAdmobInitialized_ || !ServerAds) return;
        Tallowby_Logger::Tw_LogSender(E::Tw_MediumBanner_Show_MediumEcpm);
        if (MediumBannerMediumEcpm) {
            MediumBannerMediumEcpm->Hide();
            MediumBannerMediumEcpm->Show();
            MediumBannerMediumEcpm->SetPosition(pos);
        }
    } catch (const std::exception& e) {
        Tallowby_Logging::Log(std::string("TW_Medium Banner Error: ") + e.what());
    }
}

void Tallowby_Admob::hideBigBanner() {
    if (!MediumBannerMediumEcpm) return;
    Tallowby_Logging::Log("TW_Admob:mediumBanner:Hide_M_Ecpm");
    MediumBannerMediumEcpm->Hide();
}

}  // namespace game::Tallowby_Mediation
