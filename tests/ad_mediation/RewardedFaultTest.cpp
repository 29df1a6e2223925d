/*
 * Drives the ad manager through simulated viewer, network and fill faults and checks that a reward
 * callback runs exactly as often as its show earned it. A test sets the simulator's JSON config,
 * builds or readies the engine, moves time on with advance(), then reads `paid`, which adds up
 * over the whole test. Configure() changes the simulator midway, so several tests fail a show
 * first, then remove the fault and show again. A final count of 1 then also proves that the failed
 * show's callback did not run late.
 */
#include "tests/ad_mediation/MediationFixture.h"

namespace adstest {
namespace {

using nlohmann::json;

// One viewer or network fault, and how many times the reward must be paid for one show
// (0 and 2 both fail).
struct Fault {
    // Also the suffix of the generated test name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    json config;
    int paid;
    // Before the show: the network drops, or the show finds nothing ready.
    bool offlineBeforeRequest = false;
    bool offlineDuringRequest = false;
};

// Nests viewer options under the rewarded format, so a case names only the options it changes.
json Viewer(json viewer) {
    return {{"formats", {{"rewarded", {{"viewer", std::move(viewer)}}}}}};
}

// TEST_P and TEST_F cases share this fixture; GetParam() has a value only in the TEST_P one and
// must not be called from the others.
class RewardedFaultTest : public MediationTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(RewardedFaultTest, PaysExactlyAsOftenAsTheViewerEarned) {
    const Fault& f = GetParam();
    // Set before Build so that the start-up requests already meet a dead network.
    if (f.offlineBeforeRequest) Configure({{"network", false}});
    Build(f.config);
    if (f.offlineDuringRequest) {
        advance(0.15);  // initialised, requests sent, answers not yet there
        Network(false);
    }
    advance(1);
    admob().showRewardVideo(Counter());
    advance(8);
    EXPECT_EQ(paid, f.paid);
    EXPECT_EQ(offMain, 0) << "rewards are paid on the main thread";
    for (const auto* recorder : {&engine().Service<sdk::analytics::EventAnalytics>().recorder(),
                                 &engine().Service<sdk::analytics::CustomEvents>().recorder()})
        for (const auto& r : recorder->records())
            EXPECT_TRUE(r.onMainThread) << r.fields.dump() << " reported off the main thread";
    if (f.paid == 0) {
        // Nothing paid, and the format is not dead: once the fault is gone the video comes
        // back by itself and pays.
        Configure({{"network", true},
                   {"formats", {{"rewarded", {{"fillRate", 1}, {"viewer", {{"missingReward", false}}}}}}}});
        // Long enough for a spaced retry to come round; the no-fill test below sees waits of 5 s
        // and then 10 s.
        advance(70);
        ASSERT_TRUE(admob().checkRewardAD());
        admob().showRewardVideo(Counter());
        advance(8);
        EXPECT_EQ(paid, 1);
    }
    EXPECT_FALSE(device().covered()) << "the game is not left paused behind a gone ad";
}

// Omitted flags stay false, so just the two offline cases cut the network. Four cases expect 0
// (NoReward, both offline ones and NoFill) and therefore also run the recovery half of the test.
INSTANTIATE_TEST_SUITE_P(
    Faults, RewardedFaultTest,
    ::testing::Values(
        Fault{"Normal", json::object(), 1},
        Fault{"RewardAfterClose",
              Viewer({{"order", {"opened", "impression", "paid", "closed", "reward"}}}), 1},
        Fault{"NoReward", Viewer({{"missingReward", true}}), 0},
        Fault{"DoubledClose", Viewer({{"doubleClose", true}}), 1},
        Fault{"DoubledReward", Viewer({{"doubleReward", true}}), 1},
        Fault{"DoubledOpenAndImpression",
              Viewer({{"doubleOpen", true}, {"doubleImpression", true}}), 1},
        Fault{"MissingClose", Viewer({{"missingClose", true}}), 1},
        Fault{"OfflineBeforeRequest", json::object(), 0, true},
        Fault{"OfflineDuringRequest", json::object(), 0, false, true},
        Fault{"NoFill", {{"formats", {{"rewarded", {{"fillRate", 0}}}}}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The script answers successive requests in order: start-up takes the first noFill, the retry at 5
// s the second, and the retry 10 s after that the fill.
TEST_F(RewardedFaultTest, NoFillThenFillLoadsAgainAfterASpacedRetry) {
    Ready({{"formats", {{"rewarded", {{"script", {"noFill", "noFill", "fill"}}}}}}});
    EXPECT_FALSE(admob().checkRewardAD());
    EXPECT_EQ(game::Tw_AdsCall::rewardADs_Status, game::AdsLoadingStatus::NoInventory);
    advance(5);  // first retry after 5 s, also empty
    EXPECT_FALSE(admob().checkRewardAD());
    advance(10);  // the next one 10 s later fills
    EXPECT_TRUE(admob().checkRewardAD());
}

TEST_F(RewardedFaultTest, AShowWithNothingReadyToastsReportsAndAsksForALoad) {
    // The start-up request finds none, which switches the tier off: the repeat after the
    // remote-config answer refuses, and the retry is seconds away.
    Ready({{"formats", {{"rewarded", {{"script", {"noFill"}}, {"loadLatencySeconds", 0.1}}}}}});
    ASSERT_FALSE(admob().checkRewardAD());
    ASSERT_FALSE(Tallowby_Admob::RewardVideo_High_Ecpm);
    // A count of 1 shows that the refused repeat sent no request.
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_rAd_LoadRequest_H_Ecpm"), 1);
    const std::size_t toasts = Toasts();
    admob().showRewardVideo(Counter());
    EXPECT_EQ(Toasts(), toasts + 1);
    EXPECT_EQ(Count(CustomEvents(), "ADsFailOverEvent:Rewarded,Rewarded_Fail"), 1);
    EXPECT_TRUE(Tallowby_Admob::RewardVideo_High_Ecpm) << "the player's ask turns the tier on";
    // 0.5 s covers the 0.1 s load latency but ends well before the 5 s retry, so the video has to
    // come from the show's own request.
    advance(0.5);
    EXPECT_TRUE(admob().checkRewardAD()) << "the show asked for the next video";
    EXPECT_EQ(paid, 0);
}

// The reward arrives after the close, so the first callback has to outlive the second call. Had
// that call replaced it, the late reward would give second == 1 and paid == 0.
TEST_F(RewardedFaultTest, AConsumedAdIsNeverShownTwiceAndALateRewardPaysOnlyItsOwnShow) {
    Ready({{"formats",
            {{"rewarded",
              {{"reusedShowFails", true},
               {"viewer", {{"order", {"opened", "impression", "closed", "reward"}}}}}}}}});
    int second = 0;
    admob().showRewardVideo(Counter());
    // A second call while the first is up: no ad left to show, so nobody else is paid.
    admob().showRewardVideo([&] { ++second; });
    advance(8);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(RewardedFaultTest, ACloseWithoutTheRewardPaysNothingAndTheNextShowIsPaidOnce) {
    Ready();
    admob().showRewardVideo(Counter());
    advance(1);
    ASSERT_TRUE(sdk::ads::AdsSimulator::Of(engine())->EndCurrentAd(false));
    advance(2);
    EXPECT_EQ(paid, 0);
    ASSERT_TRUE(admob().checkRewardAD()) << "the next video was asked for at the close";
    admob().showRewardVideo(Counter());
    advance(8);
    // Two callbacks were handed over; 2 here would mean the unrewarded one was kept and run as
    // well.
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardedFaultTest, AnAdapterThatIsNotReadyKeepsEveryFormatOff) {
    Ready({{"adapters", {{{"className", "sdk.ads.MobileAds"}, {"ready", false}}}}});
    EXPECT_FALSE(admob().isAdmobInitialized());
    EXPECT_EQ(Count(FirebaseNames(), "Tw_AdmobInitialized"), 0);
    // Neither show path may pay here, unlike the remote switch-off in the last test, where the
    // callback runs without an ad.
    admob().showRewardVideo(Counter());
    admob().showRewardednterstitialAD(Counter());
    advance(8);
    EXPECT_EQ(paid, 0);
}

TEST_F(RewardedFaultTest, TheRewardedInterstitialPaysOnTheEarnedRewardNotOnTheClose) {
    Ready({{"formats", {{"rewardedInterstitial", {{"viewer", {{"missingReward", true}}}}}}}});
    admob().showRewardInt(Counter());
    advance(8);
    EXPECT_EQ(paid, 0);
    Configure({{"formats",
                {{"rewardedInterstitial",
                  {{"viewer", {{"missingReward", false}, {"doubleReward", true}}}}}}}});
    advance(1);
    admob().showRewardInt(Counter());
    advance(8);
    // Covers both shows: 0 from the first, then 1 from the second although its reward event came
    // twice.
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardedFaultTest, TheCombinedShowPaysOnlyOnceItsInterstitialHasOpened) {
    Ready({{"formats", {{"interstitial", {{"viewer", {{"openDelaySeconds", 1}}}}}}}});
    admob().loadInterstitialAD();
    advance(1);
    ASSERT_TRUE(admob().checkInterstitialAD());
    // With a 1 s open delay the checks fall 0, 0.5, 1.5 and 6.5 s after this call: unpaid at the
    // first two, paid once at the third, and still once at the last.
    admob().showRewardednterstitialAD(Counter());
    EXPECT_EQ(paid, 0);
    advance(0.5);
    EXPECT_EQ(paid, 0) << "not before the interstitial is on screen";
    advance(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Count(CustomEvents(), "Monetization:Interstitial,ShowInterstitialAD"), 1);
    advance(5);
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardedFaultTest, AFailedInterstitialShowPaysNothingAndSwitchesTheTierOffUntilTheRetry) {
    Ready({{"formats", {{"interstitial", {{"viewer", {{"failToShow", true}}}}}}}});
    admob().loadInterstitialAD();
    advance(1);
    admob().showRewardednterstitialAD(Counter());
    advance(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_iAd_NoInventery_H_Ecpm"), 1);
    ASSERT_FALSE(Tallowby_Admob::Interstitial_HighEcpm);
    EXPECT_TRUE(Tallowby_Admob::Int_FallOver.empty()) << "the fall-over list was called";
    // While the tier is off, an interstitial attempt only reports the fail-over.
    Configure({{"formats", {{"interstitial", {{"viewer", {{"failToShow", false}}}}}}}});
    admob().CurrentTime = 100;
    admob().loadInterstitialAD();
    admob().showInterstitialAD("Pause");
    // Still the one request from before the failure: the load just above was refused while the
    // tier was off.
    EXPECT_EQ(Count(FirebaseNames(), "Tw_Admob_iAd_LoadRequest_H_Ecpm"), 1);
    EXPECT_EQ(Count(CustomEvents(), "ADsFailOverEvent:Interstitial,Interstitial_Fail"), 1);
    EXPECT_FALSE(admob().AdBreakpanel->activeSelf());
    advance(6);
    EXPECT_TRUE(Tallowby_Admob::Interstitial_HighEcpm);
    ASSERT_TRUE(admob().checkInterstitialAD()) << "the retry turned the tier on and loaded";
    admob().showRewardednterstitialAD(Counter());
    advance(1);
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardedFaultTest, AFailedRewardedInterstitialShowIsNotOfferedAgainAndLoadsANewOne) {
    Ready({{"formats", {{"rewardedInterstitial", {{"viewer", {{"failToShow", true}}}}}}}});
    ASSERT_TRUE(admob().checkRewardIntAD());
    admob().showRewardInt(Counter());
    advance(1);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.Contains("TW_Admob:riad:FailedToShow:HCPM"));
    EXPECT_FALSE(admob().checkRewardIntAD()) << "the failed ad is not offered again";
    Configure({{"formats", {{"rewardedInterstitial", {{"viewer", {{"failToShow", false}}}}}}}});
    advance(6);
    ASSERT_TRUE(admob().checkRewardIntAD()) << "a new one was asked for";
    admob().showRewardInt(Counter());
    advance(8);
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardedFaultTest, WithAdsSwitchedOffRemotelyThePhoneActionsRunWithoutAnAd) {
    Ready();
    admob().ServerAds = false;
    // No time is advanced before the check, so the callback has to run inside the call itself.
    admob().showRewardednterstitialAD(Counter());
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace adstest
