/*
 * Start sets two timers going side by side: the scene change at 0.4 seconds and the app-open
 * request at 1.5, so the menu load is asked for first. The app-open handler, analytics and ads
 * objects are looked up when needed and skipped if absent, so none of them holds up the menu.
 */
#include "game/menus/Splash.h"

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/ad_mediation/Tw_appOpenHandler.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/Logger.h"
#include "game/progress/PrefsManager.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace game {

void Splash::Awake() {
    auto& design = sdk::analytics::DesignAnalytics::Instance();
    // The instance is shared, so one that is already initialized keeps its set-up.
    if (!design.initialized()) design.InitializeFromConfiguration();
}

void Splash::Start() {
    StartCoroutine(SceneChange());
    Invoke(&Splash::loadappOpenAd, kAppOpenDelay);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void Splash::loadappOpenAd() {
    if (Tw_appOpenHandler* handler = Tw_appOpenHandler::Instance) handler->LoadAppOpenAd();
}

engine::Routine Splash::SceneChange() {
    auto wait = engine::WaitForSeconds(kSceneChangeDelay);
    co_await wait;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->ProgressionEvent("Splash");
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        Logger::ShowLog("Find Ads Called Done loading");
        ads->loadInterstitialAD();
        PrefsManager::SetInterInt(InterstitialPattern::kStartupRequestPending);
    }
    // Written before the load is requested, and whether or not an ads object was found.
    PrefsManager::SetMoveFromChracterSlection(0);
    if (packages::SceneLoader* menuLoader = loader)
        menuLoader->LoadLevel("MenuScene");
    else
        Logger::ShowLog("Splash has no scene loader; the menu is not loaded", true);
    PrefsManager::SetComeFromSplash(1);
}

}  // namespace game
