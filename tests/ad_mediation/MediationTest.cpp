/*
 * Checks the game's ad mediation from the outside: tests call the ad object as the game would,
 * move simulated time, and compare log text, analytics names and banner or panel state. Waits are
 * chosen around loading, opening and closing of simulated ads, so changing a delay in the
 * mediation can shift what a test sees at a given point. Remote configuration is supplied through
 * temporary server files that must be in place before the ad object starts. Several tests set
 * CurrentTime directly to get past the pause between interstitials.
 */
#include <unistd.h>

#include <fstream>

#include "engine/core/Time.h"
#include "game/ad_mediation/ShowBanner.h"
#include "game/ad_mediation/Tallowby_Logger.h"
#include "game/ad_mediation/Tw_AdmobEvents.h"
#include "sdk/ads/BannerView.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/ad_mediation/MediationFixture.h"

namespace adstest {
namespace {

using game::Tallowby_Mediation::Tw_AdmobEvents;
using game::Tallowby_Mediation::Tw_AdmobEventName;
using nlohmann::json;

// Samples the mapping at its edges: the two names without a tier, different formats and tiers, and
// values that must yield an empty name. Spelling is compared exactly, so 16 expects "NoInventery"
// while 51 expects "NoInventory".
TEST(Tw_AdmobEvents, NamesFollowTheFormatActionTierRule) {
    const std::pair<int, const char*> cases[] = {
        {0, "Tw_AdmobInitializing"},
        {1, "Tw_AdmobInitialized"},
        {2, "Tw_Admob_iAd_LoadRequest_H_Ecpm"},
        {16, "Tw_Admob_iAd_NoInventery_L_Ecpm"},
        {30, "Tw_Admob_AB_Loaded_M_Ecpm"},
        {51, "Tw_Admob_MB_NoInventory_M_Ecpm"},
        {73, "Tw_Admob_rAd_Loaded_L_Ecpm"},
        {74, ""},
        {76, ""},
        {83, "Tw_Admob_riAd_NoInventery_H_Ecpm"},
        {86, "Tw_Admob_riAd_Displayed_H_Ecpm"},
        {87, "Tw_Admob_riAd_Closed_H_Ecpm"},
        {88, ""},
        {89, "Tw_Admob_riAd_Displayed_M_Ecpm"},
        {93, "Tw_Admob_riAd_Closed_L_Ecpm"},
        {94, ""},
        {95, ""},
    };
    for (auto [value, name] : cases)
        EXPECT_EQ(Tw_AdmobEventName(static_cast<Tw_AdmobEvents>(value)), name) << value;
}

class LoggingTest : public MediationTest {};

// The switch works in reverse of its name: with Logs false the text reaches the log, with Logs
// true it does not. The level-fail event is recorded even while the log is silent. No ad object is
// built, so the logger has to work without one.
TEST_F(LoggingTest, UnnamedValuesSendNothingAndTheSwitchSilencesOnlyTheLog) {
    using game::Tallowby_Mediation::Tallowby_Logger;
    Tallowby_Admob::Logs = false;
    Tallowby_Logger::Tw_LogSender(Tw_AdmobEvents::RewardedAdReward_H_ECPM);
    EXPECT_TRUE(FirebaseNames().empty());
    Tallowby_Logger::Tw_LogSender(Tw_AdmobEvents::Tw_RewardedInterstitialAdDisplayed_M_ECPM);
    EXPECT_TRUE(log.Contains("Tw_ Tw_Admob_riAd_Displayed_M_Ecpm"));
    log.Clear();
    Tallowby_Admob::Logs = true;
    Tallowby_Logger::Tw_MissionOrLevelFailEventLog("free", 3);
    EXPECT_FALSE(log.Contains("LevelFail"));
    EXPECT_EQ(FirebaseNames().back(), "Tw_LevelFail_free_Level_3");
    // Logs is static, so the value is put back for the tests that follow.
    Tallowby_Admob::Logs = false;
}

class InterstitialTest : public MediationTest {};

// Walks the interval through three stages: too early, long enough but without an ad, and long
// enough with one. Only the last may reset CurrentTime.
TEST_F(InterstitialTest, PacingCountsScaledTimeAndAnAttemptWithoutAnAdResetsNothing) {
    Ready({{"formats", {{"interstitial", {{"fillRate", 0}}}}}});
    admob().loadInterstitialAD();
    admob().CurrentTime = 0;
    admob().showInterstitialAD("Pause");
    EXPECT_TRUE(log.Contains("Frequency Ad Return"));
    // Thirty seconds at scale 0 must add nothing; the following 21 seconds at scale 1 then pass
    // the built-in interval of 20.
    engine::Time::SetTimeScale(0);
    advance(30);
    EXPECT_LT(admob().CurrentTime, 1) << "the interval does not run at time scale 0";
    engine::Time::SetTimeScale(1);
    advance(21);
    // Nothing loaded (no fill): no notice, the interval is kept, the fail-over is reported.
    ASSERT_FALSE(admob().checkInterstitialAD());
    admob().showInterstitialAD("Pause");
    EXPECT_FALSE(admob().AdBreakpanel->activeSelf());
    // Had the failed attempt reset the timer, this would read 0 instead of about 21.
    EXPECT_GE(admob().CurrentTime, 20);
    EXPECT_EQ(Count(CustomEvents(), "ADsFailOverEvent:Interstitial,Interstitial_Fail"), 1);
    // Changes the fill rate for later loads. The long wait below leaves room for the spaced retry,
    // since the test itself requests no new ad.
    Configure({{"formats", {{"interstitial", {{"fillRate", 1}}}}}});
    advance(61);
    ASSERT_TRUE(admob().checkInterstitialAD()) << "failed loads are retried, spaced";
    admob().showInterstitialAD("Pause");
    EXPECT_TRUE(admob().AdBreakpanel->activeSelf());
    // An attempt that finds an ad starts the interval again at once, before the ad has opened.
    EXPECT_EQ(admob().CurrentTime, 0);
    advance(2.5);
    EXPECT_EQ(Count(CustomEvents(), "Monetization:Interstitial,Pause"), 1)
        << "reported once the ad has opened";
}

// Build runs a single frame, so the SDK is not initialised when the ad is requested. The request
// has to be remembered and made after start-up, and the two later calls must not add to the count
// of one.
TEST_F(InterstitialTest, ARequestBeforeTheSdkIsReadyIsMadeOnceItIs) {
    Build();
    admob().loadInterstitialAD();
    EXPECT_FALSE(admob().isAdmobInitialized());
    advance(1);
    EXPECT_TRUE(admob().checkInterstitialAD());
    admob().loadInterstitialAD();
    admob().loadInterstitialAD();
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_iAd_LoadRequest_H_Ecpm"), 1)
        << "no second request while one is pending or loaded";
    // The SDK starts once, although the start runs again after the remote-config answer.
    EXPECT_EQ(Count(FirebaseNames(), "Tw_AdmobInitializing"), 1);
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_rAd_LoadRequest_H_Ecpm"), 1);
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_riAd_LoadRequest_H_Ecpm"), 1);
}

// Int_FallOver gains one entry per load request, but three ad events each try to remove one. With
// one entry and three removals the list has to stop at empty, and the second pass shows that the
// reload starts again from exactly one.
TEST_F(InterstitialTest, TheFallOverListNeverGoesBelowEmpty) {
    Ready();
    admob().loadInterstitialAD();
    EXPECT_EQ(Tallowby_Admob::Int_FallOver.size(), 1u);
    advance(1);
    // Well above the interval of 20, so pacing does not block the show.
    admob().CurrentTime = 100;
    // Impression, display and close each take one: three takes for one request.
    for (int show = 0; show < 2; ++show) {
        admob().showInterstitialAD("Pause");
        advance(4.6);
        EXPECT_TRUE(Tallowby_Admob::Int_FallOver.empty());
        advance(1);  // the reload three seconds after the show
        ASSERT_TRUE(admob().checkInterstitialAD());
        EXPECT_EQ(Tallowby_Admob::Int_FallOver.size(), 1u) << "one request, one entry";
        admob().CurrentTime = 100;
    }
}

// A fill rate of 0 forces a load failure with an SDK message. The message belongs in the log,
// while the event keeps a fixed name; the loop then confirms that the recorder accepted every
// event, printing the drop reason if not.
TEST_F(InterstitialTest, SdkErrorTextsStayInTheLogAndOutOfEventNames) {
    Ready({{"formats", {{"interstitial", {{"fillRate", 0}}}}}});
    admob().loadInterstitialAD();
    advance(1);
    EXPECT_TRUE(log.Contains("TW_Interstitial ad failed to load an ad with error : "));
    EXPECT_EQ(Count(FirebaseNames(), "TW_Interstitial_LoadFailed"), 1);
    for (const auto& r : engine().Service<sdk::analytics::EventAnalytics>().recorder().records())
        EXPECT_TRUE(r.accepted()) << r.fields.dump() << ": " << r.dropReason;
}

class AppOpenTest : public MediationTest {
protected:
    // Sends the app to the background for half a second and back. The second half second gives the
    // mediation time to react to the return.
    void LeaveAndReturn() {
        device().SetPaused(true);
        advance(0.5);
        device().SetPaused(false);
        advance(0.5);
    }
};

// The interstitial is up 2.3 seconds after the show, and a trip away in the middle must neither
// end it nor add an app-open ad. After a further 4 seconds it has closed. The last trip does show
// the app-open ad, which proves that the earlier absence was not due to a missing ad.
TEST_F(AppOpenTest, NoAppOpenAdRightAfterOrDuringAnotherFullScreenAd) {
    Ready();
    admob().loadInterstitialAD();
    advance(1);
    ASSERT_TRUE(appOpen().IsAdAvailable());
    admob().CurrentTime = 100;
    admob().showInterstitialAD("Pause");
    advance(2.3);
    ASSERT_TRUE(admob().fullScreenAdShowing());
    ASSERT_TRUE(engine().paused()) << "the ad covers the game";
    // The user leaves in the middle of the ad and comes back: the ad is still up.
    LeaveAndReturn();
    EXPECT_TRUE(engine().paused());
    advance(4);
    EXPECT_FALSE(engine().paused());
    EXPECT_FALSE(log.Contains("Showing app open ad.")) << "neither mid-ad nor on the ad's own return";
    LeaveAndReturn();
    EXPECT_TRUE(log.Contains("Showing app open ad."));
}

TEST_F(AppOpenTest, AnExpiredAdIsNotShownAndIsReplaced) {
    Ready();
    ASSERT_TRUE(appOpen().IsAdAvailable());
    // Moves the wall clock without running frames, so the ad ages four hours while nothing gets a
    // chance to reload it.
    device().wallClockSkip += std::chrono::hours(4);
    EXPECT_FALSE(appOpen().IsAdAvailable());
    // This return finds the expired ad, shows nothing and requests another, which is loaded before
    // the helper's last half second is over.
    LeaveAndReturn();
    EXPECT_FALSE(log.Contains("Showing app open ad."));
    EXPECT_TRUE(appOpen().IsAdAvailable()) << "a fresh one was loaded on the return";
}

// One banner is up and the other hidden before the app-open ad appears. Checking both afterwards
// catches code that would simply show every banner on close.
TEST_F(AppOpenTest, ClosingItBringsBackOnlyTheBannersThatWereUp) {
    Ready();
    admob().showBanner1();
    admob().hideBanner2();
    LeaveAndReturn();
    ASSERT_TRUE(log.Contains("Showing app open ad."));
    EXPECT_FALSE(admob().SmallBanner_L_Medium_Ecpm->isVisible());
    advance(4);
    EXPECT_TRUE(admob().SmallBanner_L_Medium_Ecpm->isVisible());
    EXPECT_FALSE(admob().SmallBanner_R_Medium_Ecpm->isVisible());
}

class BannerTest : public MediationTest {};

TEST_F(BannerTest, AShowWithoutAViewLoadsItHiddenAndTheNetworkBringsBackOneOnScreen) {
    // Set before Ready, whose empty patch keeps it, so start-up happens offline and creates no
    // banner view.
    Configure({{"network", false}});
    Ready();
    ASSERT_TRUE(admob().isAdmobInitialized());
    ASSERT_FALSE(admob().SmallBanner_L_Medium_Ecpm) << "no request offline";
    Network(true);
    // Without a view the first call merely loads one; a second call is needed to put it on screen.
    admob().showBanner1();
    ASSERT_TRUE(admob().SmallBanner_L_Medium_Ecpm);
    EXPECT_FALSE(admob().SmallBanner_L_Medium_Ecpm->isVisible()) << "loaded hidden";
    advance(1);
    admob().showBanner1();
    EXPECT_TRUE(admob().SmallBanner_L_Medium_Ecpm->isVisible());
}

// With no fill the view exists and is visible but holds no ad. The network going off and on again
// is what triggers the replacement, and the new view has to take over the visible state of the old
// one.
TEST_F(BannerTest, ABannerOnScreenWithoutAnAdIsReplacedOnScreenWhenTheNetworkReturns) {
    Ready({{"formats", {{"banner", {{"fillRate", 0}}}}}});
    admob().showBanner2();
    ASSERT_FALSE(admob().checkSmallSecondBannedAD());
    ASSERT_TRUE(admob().SmallBanner_R_Medium_Ecpm->isVisible()) << "shown, waiting for an ad";
    Configure({{"formats", {{"banner", {{"fillRate", 1}}}}}});
    // Remembers the old view, so that the comparison below can tell a replacement from a reload of
    // the same view.
    auto failed = admob().SmallBanner_R_Medium_Ecpm;
    Network(false);
    advance(0.5);
    Network(true);
    // Long enough for the new view to appear; its ad is expected only after the further second
    // below.
    advance(0.1);
    EXPECT_NE(admob().SmallBanner_R_Medium_Ecpm, failed);
    EXPECT_TRUE(admob().SmallBanner_R_Medium_Ecpm->isVisible());
    EXPECT_FALSE(admob().SmallBanner_L_Medium_Ecpm->isVisible()) << "a hidden one stays hidden";
    advance(1);
    EXPECT_TRUE(admob().checkSmallSecondBannedAD());
}

// Covers the early call that must have no effect, then the exchange of the small banner for the
// medium one while a panel is open and back again when it closes.
TEST_F(BannerTest, ShowBeforeReadyDoesNothingAndThePanelSwapRestoresTheSmallBanner) {
    Build();
    admob().showBanner1();
    EXPECT_FALSE(admob().SmallBanner_L_Medium_Ecpm);
    advance(1);
    ASSERT_TRUE(admob().SmallBanner_L_Medium_Ecpm);
    EXPECT_FALSE(admob().SmallBanner_L_Medium_Ecpm->isVisible()) << "loaded hidden";
    admob().showBanner1();
    EXPECT_TRUE(admob().SmallBanner_L_Medium_Ecpm->isVisible());
    auto* panel = engine::GameObject::Create("Panel");
    // Deactivated before ShowBanner is added, so that the swap waits for SetActive(true) and the
    // small banner's own event can be checked first.
    panel->SetActive(false);
    panel->AddComponent<game::ShowBanner>();
    advance(1);
    EXPECT_EQ(Count(CustomEvents(), "Monetization:Banners,FirstBanner"), 1);
    panel->SetActive(true);
    EXPECT_TRUE(admob().MediumBannerMediumEcpm->isVisible());
    EXPECT_FALSE(admob().SmallBanner_L_Medium_Ecpm->isVisible());
    advance(1);
    EXPECT_EQ(Count(CustomEvents(), "Monetization:Mrec,none"), 1);
    panel->SetActive(false);
    EXPECT_FALSE(admob().MediumBannerMediumEcpm->isVisible());
    EXPECT_TRUE(admob().SmallBanner_L_Medium_Ecpm->isVisible());
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_MB_LoadRequest_M_Ecpm"), 1)
        << "the first loaded medium banner stays in place";
}

// What the server answers, and what the mediation then runs with.
struct RemoteCase {
    const char* name;
    // Null means that no server file is written. The outcome "offline" is a marker for the test,
    // which turns it into a network setting.
    json server;
    bool serveAds;
    float interval;
    // Whether the game should report the received values as a RemoteConfig event; expected just
    // when the fetch succeeds.
    bool reported;
};

class RemoteConfigTest : public MediationTest, public ::testing::WithParamInterface<RemoteCase> {
protected:
    // Runs even when an assertion ends the test early. Removing a file that was never written
    // merely returns an error.
    ~RemoteConfigTest() override { std::remove(serverFile.c_str()); }
    // The process id keeps test processes running side by side from sharing one file.
    const std::string serverFile =
        ::testing::TempDir() + "citydrive_ads_" + std::to_string(::getpid()) + ".json";
};

// Writes the server's answer, starts the mediation against it and checks the values it ends up
// with. Each case states the expected values, so a failed fetch has to leave true and 20 in place.
TEST_P(RemoteConfigTest, AppliesWhatTheServerSentAndKeepsTheBuiltInValuesOtherwise) {
    const RemoteCase& c = GetParam();
    // json::value() throws on anything but an object, hence the check for the null case.
    const std::string outcome = c.server.is_object() ? c.server.value("outcome", "") : "";
    if (!c.server.is_null()) std::ofstream(serverFile) << c.server.dump();
    // The interval of 0 turns the fetch cache off, and the latency of 0.3 seconds fits within the
    // second that Ready waits. This must come before Ready, because the ad object fetches while
    // starting.
    sdk::remoteconfig::RemoteConfig::DefaultInstance().Configure({serverFile, 0.3, 0});
    if (outcome == "offline") Configure({{"network", false}});
    Ready();
    advance(1);
    EXPECT_EQ(admob().ServerAds, c.serveAds);
    EXPECT_EQ(admob().AdFrequency, c.interval);
    // For "Served" the text is "RemoteConfig:45,False,90,0"; the last two values are the same in
    // all cases. The cast to int avoids the decimals to_string would print for a float.
    EXPECT_EQ(Count(CustomEvents(), "RemoteConfig:" + std::to_string(int(c.interval)) + "," +
                                        (c.serveAds ? "True" : "False") + ",90,0"),
              c.reported ? 1 : 0);
    if (outcome != "offline") {
        EXPECT_TRUE(admob().isAdmobInitialized()) << "the SDK starts whatever the server did";
    }
}

// "Garbage" differs from a plain conversion: ConfigValue reads "maybe" as false and "often" as 0,
// yet true and 20 are expected, so unusable text has to count as no value. "Clamped" expects -3 to
// become 0 rather than the built-in 20.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteConfigTest,
    ::testing::Values(
        RemoteCase{"Served", {{"parameters", {{"ServeAds", false}, {"AdFrequencyTime", 45}}}}, false, 45, true},
        RemoteCase{"MissingKeys", {{"parameters", json::object()}}, true, 20, true},
        RemoteCase{"Garbage", {{"parameters", {{"ServeAds", "maybe"}, {"AdFrequencyTime", "often"}}}}, true, 20, true},
        RemoteCase{"Clamped", {{"parameters", {{"AdFrequencyTime", -3}}}}, true, 0, true},
        RemoteCase{"Failure", {{"outcome", "failure"}}, true, 20, false},
        RemoteCase{"Throttled", {{"outcome", "throttled"}}, true, 20, false},
        RemoteCase{"Pending", {{"outcome", "pending"}}, true, 20, false},
        RemoteCase{"Offline", {{"outcome", "offline"}}, true, 20, false},
        RemoteCase{"NoServerFile", nullptr, true, 20, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The server asks for build 7 while the device reports 6, so the update panel opens and stops game
// time. UpdateLater has to undo both, or the player would stay stuck at time scale 0.
TEST_F(MediationTest, ARemoteMinimumBuildAboveOursOpensTheUpdatePanelWithAWayOut) {
    const std::string file = ::testing::TempDir() + "citydrive_ads_update_" +
                             std::to_string(::getpid()) + ".json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fetch reads it.
    std::ofstream(file) << json{{"parameters", {{"UpdateVersionCode", 7}}}}.dump();
    sdk::remoteconfig::RemoteConfig::DefaultInstance().Configure({file, 0.3, 0});
    device().buildNumber = 6;
    Ready();
    // The answer has been read by now; removing the file before the first assertion means that a
    // failure leaves nothing behind.
    std::remove(file.c_str());
    ASSERT_TRUE(admob().UpdatePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    admob().UpdateLater();
    EXPECT_FALSE(admob().UpdatePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Three turns go rAd, riAd, rAd, which gives the counts 2 and 1. Eight seconds per turn let an ad
// play, pay and close before the next call.
TEST_F(MediationTest, TheTwoRewardedFormatsTakeTurnsStartingWithTheVideo) {
    Ready();
    game::StaticVeriables::RewardNum = 4;
    for (int turn = 0; turn < 3; ++turn) {
        admob().showRewardADsBoth(Counter());
        advance(8);
    }
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_rAd_ShowCall_H_Ecpm"), 2);
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_riAd_ShowCall_H_Ecpm"), 1);
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(game::StaticVeriables::RewardedVariable, "Fill_FuelTank");
    // A number without a reward name must leave the earlier RewardedVariable alone instead of
    // clearing it.
    game::Tw_AdsCall::RewardEventSend(1);
    EXPECT_EQ(game::StaticVeriables::RewardedVariable, "Fill_FuelTank") << "1 names nothing";
}

// Tries both ways to a second ad object: building the scene object again returns the existing one,
// and a component added by hand has to remove itself while `instance` keeps pointing to the first.
TEST_F(MediationTest, ASecondAdObjectRemovesItselfAndUnitIdsNeverReachTheLog) {
    Ready();
    Tallowby_Admob* first = &admob();
    auto* second = content::BuildAdsObject();
    EXPECT_EQ(second, first->gameObject()) << "a scene built while one lives builds none";
    auto* extra = engine::GameObject::Create("Extra");
    extra->AddComponent<Tallowby_Admob>();
    // Gives the surplus component two frames to disappear before the objects are counted.
    step(2);
    EXPECT_EQ(&admob(), first);
    EXPECT_EQ(engine().FindObjectsOfType<Tallowby_Admob>().size(), 1u);
    // Plays a rewarded ad through first, so that the log also covers loading, showing and closing
    // when it is searched for the unit ids.
    admob().showRewardVideo(Counter());
    advance(8);
    for (const std::string& unit : {admob().interstitialID, admob().rewardedVideo, admob().banner1})
        EXPECT_FALSE(log.Contains(unit)) << unit;
}

}  // namespace
}  // namespace adstest
