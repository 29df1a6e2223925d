/*
 * Runs the simulated ad SDK through loading, showing, banners and configuration, checking which
 * callbacks come, in what order, when and on which thread. A typical test configures MobileAds
 * from JSON, loads an ad, advances the engine clock until the callbacks are due and compares the
 * names its probe collected. Configuration and network state belong to MobileAds as a whole, so
 * they apply to later loads in the same test too. Callbacks arrive off the main thread, and
 * PlaySession shows how a game brings them back through MainThreadExecutor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MainThreadExecutor.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"
#include "sdk/core/SdkHost.h"
#include "support/EngineFixture.h"
#include "tests/sdk/SdkProbe.h"

namespace {

using namespace sdk::ads;
using nlohmann::json;

class AdsTest : public testsupport::EngineTest {
protected:
    // The game initialises the SDK before its first request; the tests of that rule undo it
    // with a fresh engine.
    AdsTest() { MobileAds::Initialize(nullptr); }

    // Parses from the given JSON alone, so fields left out take defaults and not the values of an
    // earlier call. The ASSERT leaves only this helper: after a bad configuration the test goes on
    // with the old one still in force.
    void Configure(const json& config) {
        std::vector<std::string> problems;
        AdsConfig c = AdsConfig::FromJson(config, problems);
        ASSERT_TRUE(problems.empty()) << problems.front();
        MobileAds::Configure(c);
    }

    // Fills the caller's variables by reference from a later callback, so they must live until it
    // has run. The count exposes a callback that is missing or doubled, and the probe notes
    // "loaded" for an error as well as for an ad.
    template <class T>
    void Load(std::shared_ptr<T>& ad, std::optional<LoadAdError>& error, int& calls,
              const std::string& unit = "unit") {
        T::Load(unit, AdRequest{}, [&](std::shared_ptr<T> a, std::optional<LoadAdError> e) {
            ++calls;
            ad = std::move(a);
            error = std::move(e);
            probe.Add("loaded");
        });
    }

    // Loads, waits and binds in one go. The second advanced here covers the default latency of 0.3
    // s; a configured latency has to stay below it, since the callback writes to locals of this
    // function. A load that fails marks the test failed and returns null.
    template <class T>
    std::shared_ptr<T> LoadNow() {
        std::shared_ptr<T> ad;
        std::optional<LoadAdError> error;
        int calls = 0;
        Load(ad, error, calls);
        advance(1.0);
        EXPECT_TRUE(ad) << (error ? error->ToString() : "no callback");
        if (ad) Bind(*ad);
        // Drops the "loaded" entry, so that what a test reads afterwards comes from showing the
        // ad. It also wipes events of any other ad recorded up to now.
        probe.Clear();
        return ad;
    }

    // Handlers are added, not replaced, so binding the same ad twice would record each event
    // twice.
    void Bind(FullScreenAd& ad) {
        ad.opened += [this] { probe.Add("opened"); };
        ad.impressionRecorded += [this] { probe.Add("impression"); };
        ad.paid += [this](const AdValue& v) {
            probe.Add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        ad.clicked += [this] { probe.Add("clicked"); };
        ad.closed += [this] { probe.Add("closed"); };
        ad.failedToShow +=
            [this](const AdError& e) { probe.Add("failed " + std::to_string(e.code())); };
    }

    // Show differs by format: the rewarded kinds take the reward callback as an argument, while
    // the others take none. The concrete type is therefore looked up at run time, and the reward
    // is recorded here rather than in Bind.
    void ShowAny(FullScreenAd& ad) {
        auto onReward = [this](const Reward& r) {
            probe.Add("reward " + std::to_string(int(r.amount)) + " " + r.type);
        };
        if (auto* a = dynamic_cast<InterstitialAd*>(&ad)) a->Show();
        if (auto* a = dynamic_cast<AppOpenAd*>(&ad)) a->Show();
        if (auto* a = dynamic_cast<RewardedAd*>(&ad)) a->Show(onReward);
        if (auto* a = dynamic_cast<RewardedInterstitialAd*>(&ad)) a->Show(onReward);
    }

    std::shared_ptr<FullScreenAd> LoadFormat(AdFormat format) {
        switch (format) {
            case AdFormat::Rewarded:
                return LoadNow<RewardedAd>();
            case AdFormat::RewardedInterstitial:
                return LoadNow<RewardedInterstitialAd>();
            case AdFormat::AppOpen:
                return LoadNow<AppOpenAd>();
            // Any format without a case of its own, Interstitial included, loads an interstitial.
            default:
                return LoadNow<InterstitialAd>();
        }
    }

    sdktest::Probe probe{engine()};
    // Taken while the fixture is built, on the thread that also runs the test body and steps the
    // engine.
    const std::thread::id mainThread = std::this_thread::get_id();
};

// ---- loading ------------------------------------------------------------------------------

struct LoadCase {
    const char* name;
    json config;
    bool network;
    const char* unit;
    int expectedError;  // -1: filled
};

TEST_F(AdsTest, LoadCallsBackOnceWithAnAdOrTheErrorTheConfigurationCalls) {
    // Each row changes one condition, except the one that combines two to fix their priority: with
    // no network and a fill rate of 0 the answer is 2, the network error, and not 3. The
    // noFillError setting changes only the code reported for an unfilled request, here from 3 to
    // 0.
    const LoadCase cases[] = {
        {"default fills", json::object(), true, "unit", -1},
        {"no fill", {{"formats", {{"interstitial", {{"fillRate", 0}}}}}}, true, "unit", 3},
        {"no fill as internal",
         {{"formats", {{"interstitial", {{"fillRate", 0}, {"noFillError", "internal"}}}}}},
         true,
         "unit",
         0},
        {"offline", json::object(), false, "unit", 2},
        {"offline beats no fill",
         {{"formats", {{"interstitial", {{"fillRate", 0}}}}}},
         false,
         "unit",
         2},
        {"empty unit id", json::object(), true, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.config);
        // Comes after Configure because a configuration carries a network setting of its own,
        // which would otherwise have the last word.
        MobileAds::SetNetworkAvailable(c.network);
        std::shared_ptr<InterstitialAd> ad;
        std::optional<LoadAdError> error;
        int calls = 0;
        // Empties the probe between rows, so that the first hit read below belongs to this row's
        // load.
        probe.Clear();
        Load(ad, error, calls, c.unit);
        // Stops just short of the latency: 0.28 s must bring nothing, and the further second must
        // bring exactly one callback. Failures wait out the same delay as fills, so game code
        // never gets an answer from inside Load.
        advance(0.28);
        EXPECT_EQ(calls, 0) << "the default latency is 0.3 s";
        advance(1.0);
        ASSERT_EQ(calls, 1);
        EXPECT_NE(probe.hits().at(0).thread, mainThread);
        if (c.expectedError < 0) {
            ASSERT_TRUE(ad);
            EXPECT_FALSE(error);
            EXPECT_TRUE(ad->CanShow());
            EXPECT_NE(ad->GetResponseInfo().ToString().find("\"AdUnitId\":\"unit\""),
                      std::string::npos);
        } else {
            EXPECT_FALSE(ad);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->code(), c.expectedError) << error->ToString();
        }
    }
}

TEST_F(AdsTest, GoingOfflineWhileARequestIsInFlightFailsItWithANetworkError) {
    std::shared_ptr<RewardedAd> ad;
    std::optional<LoadAdError> error;
    int calls = 0;
    Load(ad, error, calls);
    // Two frames are about 0.04 s, well inside the 0.3 s latency, so the request is still open
    // when the network goes. The state of the network at the end of the request decides, not just
    // the state at its start.
    step(2);
    MobileAds::SetNetworkAvailable(false);
    advance(1.0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode(), LoadErrorCode::NetworkError);
}

TEST_F(AdsTest, InitializeReportsEveryConfiguredAdapter) {
    // The first adapter leaves out "ready" and is reported as Ready, so only adapters that are not
    // need the field.
    Configure({{"adapters",
                {{{"className", "sdk.ads.MobileAds"}},
                 {{"className", "ExampleAdapter"}, {"ready", false}}}}});
    std::map<std::string, AdapterStatus> adapters;
    // The fixture has already initialised the SDK once; a further call still answers, and reports
    // the adapters of the configuration now in force.
    MobileAds::Initialize([&](const InitializationStatus& status) {
        probe.Add("init");
        adapters = status.adapterStatusMap();
    });
    advance(0.2);
    ASSERT_EQ(probe.Count("init"), 1);
    EXPECT_NE(probe.hits()[0].thread, mainThread);
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters["sdk.ads.MobileAds"].initializationState, AdapterState::Ready);
    EXPECT_EQ(adapters["ExampleAdapter"].initializationState, AdapterState::NotReady);
}

// ---- showing ------------------------------------------------------------------------------

TEST_F(AdsTest, AnAdShowsOnceAndADestroyedAdNeverShows) {
    auto ad = LoadNow<InterstitialAd>();
    ASSERT_TRUE(ad);
    ad->Show();
    // The ad is used up by the call to Show itself, before any event has been raised.
    EXPECT_FALSE(ad->CanShow());
    advance(5);
    // A copy, so it can be compared after the second Show to prove that nothing was added.
    const auto events = probe.names();
    EXPECT_FALSE(events.empty());
    ad->Show();
    advance(5);
    EXPECT_EQ(probe.names(), events) << "a show on a consumed ad does nothing and raises nothing";

    // The fault where stuck states come from, when asked for: the reused ad answers.
    Configure({{"formats", {{"interstitial", {{"reusedShowFails", true}}}}}});
    auto reused = LoadNow<InterstitialAd>();
    reused->Show();
    advance(5);
    // Removes the events of the first, successful show; what remains is the answer to the second
    // alone.
    probe.Clear();
    reused->Show();
    advance(5);
    EXPECT_EQ(probe.names(), std::vector<std::string>{"failed 1"});

    auto other = LoadNow<InterstitialAd>();
    // The fault configured above is still on, yet the destroyed ad stays silent: destruction goes
    // before the reused-ad failure.
    other->Destroy();
    EXPECT_FALSE(other->CanShow());
    other->Show();
    advance(5);
    EXPECT_TRUE(probe.names().empty());
}

TEST_F(AdsTest, AnAppOpenAdIsRefusedWhileAnotherFullScreenAdIsShowing) {
    // One that leaves the app in the foreground (one that pauses it refuses the app-open ad
    // as not in the foreground anyway).
    Configure({{"formats",
                {{"interstitial", {{"pausesApp", false}, {"viewer", {{"watchSeconds", 3}}}}}}}});
    auto interstitial = LoadNow<InterstitialAd>();
    // Both are loaded before either is shown. Loading in between would advance the clock by a
    // second of the watch time and clear the probe.
    auto appOpen = LoadNow<AppOpenAd>();
    ASSERT_TRUE(interstitial && appOpen);
    interstitial->Show();
    // One second into a watch time of three, so the interstitial certainly holds the screen when
    // the other ad is shown.
    advance(1);
    probe.Clear();
    appOpen->Show();
    advance(0.5);
    // Code 0 keeps this refusal apart from the one for an app in the background, which is 3.
    EXPECT_EQ(probe.names(), std::vector<std::string>{"failed 0"});
    advance(5);  // the interstitial closes

    auto next = LoadNow<AppOpenAd>();
    next->Show();
    advance(5);
    const auto events = probe.names();
    EXPECT_NE(std::find(events.begin(), events.end(), "opened"), events.end())
        << "once the screen is free again it shows";
}

// Derives from the plain engine fixture, because the constructor of AdsTest would already have
// initialised the SDK.
class AdsBeforeInitializeTest : public testsupport::EngineTest {};

TEST_F(AdsBeforeInitializeTest, LoadsFailAsNotInitialised) {
    {
        std::optional<LoadAdError> error;
        bool filled = false;
        InterstitialAd::Load("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
            filled = ad != nullptr;
            error = std::move(e);
        });
        advance(1);
        EXPECT_FALSE(filled);
        // A load made too early still calls back, with an error, so a game waiting for the answer
        // does not wait forever.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCode(), LoadErrorCode::Internal);
        EXPECT_NE(error->message().find("not initialized"), std::string::npos) << error->message();

        // The same request, made straight after Initialize in the same engine, now fills; it need
        // not wait for the initialisation callback.
        MobileAds::Initialize(nullptr);
        InterstitialAd::Load("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) {
            filled = ad != nullptr;
        });
        advance(1);
        EXPECT_TRUE(filled);
    }
}

TEST_F(AdsTest, DestroyingAShowingAdDropsTheEventsNotYetRaised) {
    auto ad = LoadNow<InterstitialAd>();
    ad->Show();
    // Long enough for the opening but short of the close, so there are events left for Destroy to
    // drop. After a Destroy the game cannot count on "closed" to tidy up its own state.
    advance(0.2);
    EXPECT_EQ(probe.Count("opened"), 1);
    ad->Destroy();
    advance(5);
    EXPECT_EQ(probe.Count("closed"), 0);
}

TEST_F(AdsTest, AShowingAdKeepsRaisingEventsAfterTheGameLetsGoOfIt) {
    auto ad = LoadNow<InterstitialAd>();
    ad->Show();
    // Gives up the test's only reference while the ad is on screen. The SDK holds one of its own
    // until the show is over, so whatever the handlers capture must last that long too.
    ad.reset();
    advance(5);
    EXPECT_EQ(probe.Count("closed"), 1);
}

struct OrderCase {
    const char* name;
    AdFormat format;
    // Placed under the name of the row's format, so a row describes only what it changes.
    json formatConfig;
    std::vector<std::string> expected;
};

TEST_F(AdsTest, TheViewerRaisesEventsInTheConfiguredOrderWithItsFaults) {
    // Without a configured price each format pays its own amount, in millionths of the currency
    // unit: 4500 for an interstitial and 9000 for a rewarded ad.
    const std::string paidI = "paid 4500 USD", paidR = "paid 9000 USD";
    // The "order" list decides both which events occur and their sequence, so a click comes only
    // where it is listed. A listed reward is skipped by a format that gives none. Faults are
    // applied on top: doubleReward repeats the entry in place, missingReward removes it, and a
    // failure to show replaces the whole sequence with one "failed".
    const OrderCase cases[] = {
        {"interstitial",
         AdFormat::Interstitial,
         json::object(),
         {"opened", "impression", paidI, "closed"}},
        {"app open",
         AdFormat::AppOpen,
         json::object(),
         {"opened", "impression", "paid 2500 USD", "closed"}},
        {"rewarded",
         AdFormat::Rewarded,
         json::object(),
         {"opened", "impression", paidR, "reward 1 Reward", "closed"}},
        {"rewarded interstitial",
         AdFormat::RewardedInterstitial,
         {{"rewardAmount", 5}, {"rewardType", "coins"}},
         {"opened", "impression", "paid 7000 USD", "reward 5 coins", "closed"}},
        {"reward after close",
         AdFormat::Rewarded,
         {{"viewer", {{"order", {"opened", "impression", "paid", "closed", "reward"}}}}},
         {"opened", "impression", paidR, "closed", "reward 1 Reward"}},
        {"click",
         AdFormat::Interstitial,
         {{"viewer", {{"order", {"opened", "impression", "clicked", "paid", "closed"}}}}},
         {"opened", "impression", "clicked", paidI, "closed"}},
        {"reward ignored by an interstitial",
         AdFormat::Interstitial,
         {{"viewer", {{"order", {"opened", "reward", "closed"}}}}},
         {"opened", "closed"}},
        {"missing reward",
         AdFormat::Rewarded,
         {{"viewer", {{"missingReward", true}}}},
         {"opened", "impression", paidR, "closed"}},
        {"doubled reward",
         AdFormat::Rewarded,
         {{"viewer", {{"doubleReward", true}}}},
         {"opened", "impression", paidR, "reward 1 Reward", "reward 1 Reward", "closed"}},
        {"doubled close",
         AdFormat::Interstitial,
         {{"viewer", {{"doubleClose", true}}}},
         {"opened", "impression", paidI, "closed", "closed"}},
        {"failure to show",
         AdFormat::Rewarded,
         {{"viewer", {{"failToShow", true}, {"failToShowCode", "adReused"}}}},
         {"failed 1"}},
        {"show failure rate", AdFormat::Interstitial, {{"showFailureRate", 1}}, {"failed 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure({{"formats", {{AdFormatName(c.format), c.formatConfig}}}});
        auto ad = LoadFormat(c.format);
        ASSERT_TRUE(ad);
        ShowAny(*ad);
        // Ten seconds outlast the default watch time of each format here, so the sequence is
        // complete, and a stray extra event would be caught as well.
        advance(10);
        EXPECT_EQ(probe.names(), c.expected);
        for (const auto& h : probe.hits()) EXPECT_NE(h.thread, mainThread) << h.what;
    }
}

TEST_F(AdsTest, TheRewardAndTheCloseComeAfterTheWatchTime) {
    Configure({{"formats",
                {{"rewarded",
                  {{"viewer",
                    {{"openDelaySeconds", 0.2}, {"gapSeconds", 0.1}, {"watchSeconds", 3}}}}}}}});
    auto ad = LoadNow<RewardedAd>();
    // Read before Show on the unscaled clock, so the delays below are measured from the call.
    const double shownAt = engine::TicksToSeconds(engine().time().unscaled);
    ad->Show([this](const Reward&) { probe.Add("reward"); });
    advance(5);
    const auto hits = probe.hits();
    // Stops the test on a wrong count, since the loop below indexes five hits.
    ASSERT_EQ(hits.size(), 5u);
    // Opening takes 0.2 s, the next two events follow at gaps of 0.1 s, and the watch time starts
    // after the last of them: 0.4 + 3 = 3.4 for the reward, then one more gap to the close.
    const double expected[] = {0.2, 0.3, 0.4, 3.4,
                               3.5};  // opened, impression, paid, reward, closed
    // Events fall on frame boundaries, so each may come up to one frame of 0.02 s late; the
    // tolerance is just above that.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(hits[i].time - shownAt, expected[i], 0.021) << hits[i].what;
}

TEST_F(AdsTest, ShowingWhileTheAppIsInTheBackgroundFails) {
    auto ad = LoadNow<InterstitialAd>();
    engine().SetPaused(true);
    ad->Show();
    // The app is back in front before the clock moves, yet the show still fails: the state at the
    // moment of Show is what counts. The failed attempt uses up the ad all the same.
    engine().SetPaused(false);
    advance(1);
    EXPECT_EQ(probe.names(), (std::vector<std::string>{"failed 3"}));
    EXPECT_FALSE(ad->CanShow());
}

TEST_F(AdsTest, AnAppOpenAdCanBeShownAtAnyAge) {
    auto ad = LoadNow<AppOpenAd>();
    step(5, 3600.f);  // five hours later
    // Age plays no part in CanShow, so a game that wants to discard old ads has to keep the load
    // time itself.
    EXPECT_TRUE(ad->CanShow());
    ad->Show();
    advance(5);
    EXPECT_EQ(probe.Count("opened"), 1);
    EXPECT_EQ(probe.Count("closed"), 1);
}

// ---- threads and repetition -------------------------------------------------------------

// A small game: keeps one interstitial and one rewarded ad loaded, shows whichever is ready
// every second, and does all its bookkeeping on the main thread as the real game must.
std::vector<std::string> PlaySession(engine::EngineOptions options, std::uint64_t seed,
                                     int& wrongThread, int& laterFrame) {
    // Uses an engine of its own, so that two sessions with the same seed begin from the same
    // state. The two counters belong to the caller and are added to, not reset, so they can gather
    // over several sessions.
    engine::Engine e(std::move(options));
    std::vector<std::string> log;  // main thread only
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> problems;
    // The rates lie between 0 and 1 on purpose: the seed then decides which loads fill and which
    // shows fail, and the session meets both outcomes.
    MobileAds::Configure(AdsConfig::FromJson(
        {{"seed", seed},
         {"formats",
          {{"interstitial",
            {{"fillRate", 0.5}, {"showFailureRate", 0.3}, {"loadLatencySeconds", 0.5}}},
           {"rewarded", {{"fillRate", 0.6}, {"viewer", {{"watchSeconds", 1.5}}}}}}}},
        problems));
    MobileAds::Initialize(nullptr);
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewarded;
    // Set from request to answer. The ad pointer stays null all that time, so without these flags
    // every frame would send another request.
    bool interstitialLoading = false, rewardedLoading = false;

    // Every SDK callback notes its frame and hands the rest to the main thread.
    auto relay = [&](std::string what, std::function<void()> then = {}) {
        if (std::this_thread::get_id() == main) ++wrongThread;
        // Read on the callback's thread and compared again on the main thread, which shows whether
        // the hand-over slipped into a later frame.
        const std::uint64_t frame = e.time().frameCount;
        MainThreadExecutor::Run([&, what, frame, then] {
            if (e.time().frameCount != frame) ++laterFrame;
            log.push_back(std::to_string(frame) + " " + what);
            if (then) then();
        });
    };
    // Called on the main thread once the ad has been handed over, and so before it can be shown;
    // no event is lost. The name is copied, since handlers outlast this call.
    auto bind = [&](FullScreenAd& ad, const std::string& name) {
        ad.opened += [&, name] { relay(name + " opened"); };
        ad.paid +=
            [&, name](const AdValue& v) { relay(name + " paid " + std::to_string(v.valueMicros)); };
        ad.closed += [&, name] { relay(name + " closed"); };
        ad.failedToShow += [&, name](const AdError& err) {
            relay(name + " failed " + std::to_string(err.code()));
        };
    };
    // 1500 frames of 0.02 s are 30 seconds of play, with 30 chances to show an ad.
    for (int frame = 0; frame < 1500; ++frame) {
        if (!interstitial && !interstitialLoading) {
            interstitialLoading = true;
            InterstitialAd::Load(
                "i", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> err) {
                    // Exactly one of ad and error is set, so the error is read only where there is
                    // no ad.
                    relay(ad ? "interstitial loaded"
                             : "interstitial error " + std::to_string(err->code()),
                          [&, ad] {
                              // Cleared for a failure as well: the pointer then stays null, and
                              // the next frame tries again. The ad is captured by value, which
                              // keeps it alive until this work runs.
                              interstitialLoading = false;
                              interstitial = ad;
                              if (ad) bind(*ad, "interstitial");
                          });
                });
        }
        if (!rewarded && !rewardedLoading) {
            rewardedLoading = true;
            RewardedAd::Load(
                "r", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> err) {
                    relay(ad ? "rewarded loaded" : "rewarded error " + std::to_string(err->code()),
                          [&, ad] {
                              rewardedLoading = false;
                              rewarded = ad;
                              if (ad) bind(*ad, "rewarded");
                          });
                });
        }
        // True on frames 49, 99, 149 and so on, once a second. A ready interstitial goes first;
        // the rewarded ad gets its turn only when there is none.
        if (frame % 50 == 49) {
            if (interstitial && interstitial->CanShow()) {
                interstitial->Show();
                // Let go of at once, even though the show may yet fail. The empty pointer starts
                // the next load in the following frame, and the SDK keeps the shown ad alive for
                // its remaining events.
                interstitial.reset();
            } else if (rewarded && rewarded->CanShow()) {
                rewarded->Show([&](const Reward& r) { relay("reward " + r.type); });
                rewarded.reset();
            }
        }
        e.Step(0.02f);
    }
    return log;
}

TEST_F(AdsTest, CallbacksArriveOffTheMainThreadAndRepeatFrameForFrameFromTheSeed) {
    int wrongThread = 0, laterFrame = 0;
    // Each log line starts with its frame number, so comparing two logs compares timing as well as
    // content.
    const auto first = PlaySession(DefaultOptions(), 7, wrongThread, laterFrame);
    const auto second = PlaySession(DefaultOptions(), 7, wrongThread, laterFrame);
    EXPECT_EQ(wrongThread, 0);
    EXPECT_EQ(laterFrame, 0) << "work handed to the main thread runs in the frame of its callback";
    // Two empty logs would be equal too. This bound and the counts below make sure the session
    // really met unfilled loads, failed shows and rewards.
    ASSERT_GT(first.size(), 40u);
    EXPECT_EQ(first, second);
    auto count = [&](const char* what) {
        return std::count_if(first.begin(), first.end(), [&](const std::string& l) {
            return l.find(what) != std::string::npos;
        });
    };
    EXPECT_GT(count("interstitial error 3"), 0);
    EXPECT_GT(count("interstitial failed 0"), 0);
    EXPECT_GT(count("reward Reward"), 0);
    // Another seed must give another session; otherwise the equality above would hold even if the
    // seed were ignored.
    EXPECT_NE(PlaySession(DefaultOptions(), 8, wrongThread, laterFrame), first);
}

// ---- banners ------------------------------------------------------------------------------

class BannerTest : public AdsTest {
protected:
    // Handlers are attached before the banner is returned, so no event of its first load can be
    // missed. Failed loads are noted with their code, and "opened" and "closed" here concern the
    // content behind a click, not the banner itself.
    std::shared_ptr<BannerView> Create(AdSize size = AdSize::Banner(),
                                       AdPosition position = AdPosition::Bottom) {
        auto banner = BannerView::Create("banner", size, position);
        banner->loaded += [this] { probe.Add("loaded"); };
        banner->loadFailed +=
            [this](const LoadAdError& e) { probe.Add("load failed " + std::to_string(e.code())); };
        banner->impressionRecorded += [this] { probe.Add("impression"); };
        banner->paid +=
            [this](const AdValue& v) { probe.Add("paid " + std::to_string(v.valueMicros)); };
        banner->clicked += [this] { probe.Add("clicked"); };
        banner->opened += [this] { probe.Add("opened"); };
        banner->closed += [this] { probe.Add("closed"); };
        return banner;
    }
};

TEST_F(BannerTest, AVisibleLoadedBannerRecordsOneImpressionPerLoad) {
    auto banner = Create(AdSize::MediumRectangle(), AdPosition::BottomLeft);
    EXPECT_TRUE(banner->isVisible());
    banner->LoadAd({});
    advance(1);
    // The banner is visible from its creation, so the impression and its payment follow the load
    // without a call to Show.
    EXPECT_EQ(probe.names(), (std::vector<std::string>{"loaded", "impression", "paid 350"}));
    EXPECT_FALSE(banner->GetResponseInfo().empty());
    // Hiding and showing does not earn a second impression; that takes another load.
    banner->Hide();
    banner->Show();
    advance(1);
    EXPECT_EQ(probe.Count("impression"), 1);
    for (const auto& h : probe.hits()) EXPECT_NE(h.thread, mainThread);
}

TEST_F(BannerTest, AHiddenBannerRecordsItsImpressionWhenShown) {
    auto banner = Create();
    banner->LoadAd({});
    // Hidden while the request is still open. The load completes regardless, but the impression
    // and the payment wait until the banner can be seen.
    banner->Hide();
    advance(1);
    EXPECT_EQ(probe.names(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(banner->isLoaded());
    // Moving works on a hidden banner, and the new position holds when it is shown.
    banner->SetPosition(AdPosition::TopRight);
    banner->Show();
    advance(1);
    EXPECT_EQ(probe.names(), (std::vector<std::string>{"loaded", "impression", "paid 350"}));
    EXPECT_EQ(banner->position(), AdPosition::TopRight);
}

TEST_F(BannerTest, ClicksOpenAndCloseContentAndFailuresAndDestroyEndTheStory) {
    // The order covers what follows a load, so "loaded" is not listed although it comes first in
    // the result.
    Configure(
        {{"formats",
          {{"banner",
            {{"viewer", {{"order", {"impression", "paid", "clicked", "opened", "closed"}}}}}}}}});
    auto banner = Create();
    banner->LoadAd({});
    advance(5);
    EXPECT_EQ(probe.names(), (std::vector<std::string>{"loaded", "impression", "paid 350",
                                                       "clicked", "opened", "closed"}));

    probe.Clear();
    MobileAds::SetNetworkAvailable(false);
    banner->LoadAd({});
    advance(1);
    EXPECT_EQ(probe.names(), (std::vector<std::string>{"load failed 2"}));
    // The failed reload also ends the loaded state from the first ad, so a game cannot go on
    // treating the old one as present.
    EXPECT_FALSE(banner->isLoaded());

    probe.Clear();
    MobileAds::SetNetworkAvailable(true);
    banner->LoadAd({});
    // Destroyed with its request still open: neither "loaded" nor "load failed" arrives.
    banner->Destroy();
    advance(1);
    EXPECT_TRUE(probe.names().empty());
}

// ---- configuration ------------------------------------------------------------------------

TEST_F(AdsTest, InvalidConfigurationNamesEachFieldAndKeepsItsDefault) {
    std::vector<std::string> problems;
    // Ten entries are wrong, each in its own way: wrong type, value out of range, unknown name, or
    // an event order that is not accepted, such as one with "closed" twice. Parsing goes on past
    // each of them, so one run reports them all.
    AdsConfig c = AdsConfig::FromJson(
        {{"seed", -4},
         {"network", "yes"},
         {"fomats", json::object()},
         {"formats",
          {{"rewarded",
            {{"fillRate", 1.5}, {"viewer", {{"order", {"opened", "closed", "closed"}}}}}},
           {"banner", {{"viewer", {{"order", {"impression", "popup"}}}}}},
           {"interstitial",
            {{"loadLatencySeconds", "soon"},
             {"noFillError", "timeout"},
             {"viewer", {{"order", {"opened"}}}}}}}},
         {"adapters", {{{"ready", true}}, {{"className", "B"}}}}},
        problems);
    // A problem starts with the dotted path of its field and a colon. Matching the colon too keeps
    // a path from being found in a longer one that begins the same way.
    auto mentions = [&](const std::string& field) {
        for (const auto& p : problems)
            if (p.rfind(field + ":", 0) == 0) return true;
        return false;
    };
    for (const char* field :
         {"seed", "network", "fomats", "formats.rewarded.fillRate", "formats.rewarded.viewer.order",
          "formats.banner.viewer.order", "formats.interstitial.loadLatencySeconds",
          "formats.interstitial.noFillError", "formats.interstitial.viewer.order", "adapters[0]"})
        EXPECT_TRUE(mentions(field)) << field;
    // The exact total shows that each wrong entry is reported once and that valid ones, such as
    // adapter B, are not reported.
    EXPECT_EQ(problems.size(), 10u);
    const AdsConfig d = AdsConfig::Default();
    EXPECT_EQ(c.seed, d.seed);
    EXPECT_TRUE(c.network);
    EXPECT_EQ(c.rewarded.fillRate, 1.0);
    EXPECT_EQ(c.rewarded.viewer.order, d.rewarded.viewer.order);
    EXPECT_EQ(c.interstitial.loadLatencySeconds, 0.3);
    EXPECT_EQ(c.interstitial.noFillError, LoadErrorCode::NoFill);
    // An adapter without a class name has no default to fall back on and is left out; the valid
    // one after it moves up to index 0.
    ASSERT_EQ(c.adapters.size(), 1u);
    EXPECT_EQ(c.adapters[0].className, "B");
}

TEST_F(AdsTest, AnUnreadableConfigurationFileGivesTheDefaultsWithAWarning) {
    const std::string path = sdktest::TempPath("ads_garbage.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is read.
    std::ofstream(path) << "{ not json";
    EXPECT_FALSE(MobileAds::ConfigureFromFile(path));
    EXPECT_TRUE(log.Contains(path + ": is not valid JSON"));
    EXPECT_FALSE(MobileAds::ConfigureFromFile(path + ".missing"));
    EXPECT_TRUE(log.Contains("cannot be read"));
    // After two failed attempts the defaults are in force, so a game can carry on without checking
    // the result.
    EXPECT_EQ(MobileAds::configuration().interstitial.fillRate, 1.0);

    std::ofstream(path) << R"({"network": false, "formats": {"interstitial": {"fillRate": 0.25}}})";
    EXPECT_TRUE(MobileAds::ConfigureFromFile(path));
    // One nested field is enough for a valid file, and its network flag reaches the live state
    // that networkAvailable() reports.
    EXPECT_EQ(MobileAds::configuration().interstitial.fillRate, 0.25);
    EXPECT_FALSE(MobileAds::networkAvailable());
    std::remove(path.c_str());
}

}  // namespace
