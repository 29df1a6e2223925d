/*
 * Tests remote configuration against a server that is just a JSON file on disk, with time moved on
 * by the tests themselves. The fixture writes a starting file; a test may replace it, starts an
 * asynchronous call, advances engine time so that the task can complete, then checks values, fetch
 * info or log lines. A fetched value counts only after activation, and its source tells whether it
 * came from the server, the defaults or neither. Expected timestamps are the seconds advanced so
 * far plus the 0.3 s a fetch takes, counted from 2025-01-01 00:00:00Z.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "sdk/ads/MobileAds.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "support/EngineFixture.h"
#include "tests/sdk/SdkProbe.h"

namespace {

using namespace sdk::remoteconfig;
using nlohmann::json;

class RemoteConfigTest : public testsupport::EngineTest {
protected:
    RemoteConfigTest() {
        // Members are initialised before this body runs, so serverFile already holds its path. A
        // fetch answers after 0.3 s, and its result stays fresh for 43,200 s unless a call passes
        // its own interval.
        config.Configure({serverFile, 0.3, 12 * 3600});
        Serve({{"parameters", {{"AdFrequencyTime", 30}, {"ServeAds", true}}}});
    }
    ~RemoteConfigTest() override { std::remove(serverFile.c_str()); }

    // The temporary stream closes at the end of the statement, so the text is written out before a
    // later fetch reads it. Opening truncates the file, so each call replaces the earlier answer.
    void Serve(const json& server) { std::ofstream(serverFile) << server.dump(); }
    void ServeText(const char* text) { std::ofstream(serverFile) << text; }

    // Moves time on by more than the 0.3 s of a fetch unless told otherwise, then hands the task
    // back so that a call can be started and checked in one expression. Copies of a task share
    // their outcome, so callers may keep using the variable they passed in.
    template <class T>
    sdk::Task<T> Finish(sdk::Task<T> task, double seconds = 1.0) {
        advance(seconds);
        EXPECT_TRUE(task.isCompleted());
        return task;
    }

    // The fixture is built while its test is current, so the name is available here and gives
    // every test its own file.
    const std::string serverFile = sdktest::TempPath(
        std::string("remote_config_") +
        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    RemoteConfig& config = RemoteConfig::DefaultInstance();
    sdktest::Probe probe{engine()};
};

TEST_F(RemoteConfigTest, DefaultsApplyWhenSetAndEachSetReplacesAllEarlierOnes) {
    auto task = config.SetDefaultsAsync({{"AdFrequencyTime", 20}, {"ServeAds", true}});
    // No time has passed since the call, so the new defaults are not yet in force.
    EXPECT_EQ(config.GetValue("AdFrequencyTime").source(), ValueSource::Static) << "asynchronous";
    Finish(task);
    EXPECT_EQ(config.GetValue("AdFrequencyTime").longValue(), 20);
    EXPECT_EQ(config.GetValue("AdFrequencyTime").source(), ValueSource::Default);
    EXPECT_TRUE(config.GetValue("ServeAds").booleanValue());

    Finish(config.SetDefaultsAsync({{"SpecialOfferTimerKey", 90}}));
    // The second set left out ServeAds, so the key falls back to Static instead of keeping its
    // earlier default.
    EXPECT_EQ(config.GetValue("ServeAds").source(), ValueSource::Static);
    EXPECT_EQ(config.GetValue("SpecialOfferTimerKey").longValue(), 90);

    auto bad = Finish(config.SetDefaultsAsync(json::array({1, 2})));
    EXPECT_TRUE(bad.isFaulted());
}

TEST_F(RemoteConfigTest, FetchedValuesAreInvisibleUntilActivated) {
    Finish(config.SetDefaultsAsync({{"AdFrequencyTime", 20}}));
    auto fetch = config.FetchAsync(0);
    // 0.2 s is short of the 0.3 s delay, so the task must still be open.
    advance(0.2);
    EXPECT_FALSE(fetch.isCompleted());
    Finish(fetch);
    EXPECT_TRUE(fetch.isCompletedSuccessfully());
    ConfigInfo info = config.info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    // Setting the defaults took 1.0 s and the answer came 0.3 s after the fetch began, hence 1.3
    // s. The stamp is when the answer arrived, not the 2.2 s reached by now.
    EXPECT_EQ(info.fetchTime.ToString(), "2025-01-01 00:00:01.300Z");
    EXPECT_EQ(config.GetValue("AdFrequencyTime").longValue(), 20);

    auto activate = Finish(config.ActivateAsync());
    EXPECT_TRUE(activate.result());
    EXPECT_EQ(config.GetValue("AdFrequencyTime").longValue(), 30);
    EXPECT_EQ(config.GetValue("AdFrequencyTime").source(), ValueSource::Remote);
    EXPECT_TRUE(config.GetValue("ServeAds").booleanValue());
    EXPECT_FALSE(Finish(config.ActivateAsync()).result()) << "nothing new to activate";

    // Activation compares contents: a new fetch that brings identical values still yields false.
    Finish(config.FetchAsync(0));
    EXPECT_FALSE(Finish(config.ActivateAsync()).result()) << "the same values again change nothing";
}

TEST_F(RemoteConfigTest, ContinuationsRunOnTheMainThreadWhenAsked) {
    auto fetch = config.FetchAsync(0);
    // Added before the SDK-thread continuation, yet expected after it: main-thread work runs once
    // the SDK thread has had its turn, still within the same frame.
    fetch.ContinueWithOnMainThread([&](const sdk::Task<>& t) {
        probe.Add(t.isCompletedSuccessfully() ? "main ok" : "main failed");
    });
    fetch.ContinueWith([&](const sdk::Task<>&) { probe.Add("sdk"); });
    advance(1);
    auto hits = probe.hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].what, "sdk");
    EXPECT_NE(hits[0].thread, std::this_thread::get_id());
    EXPECT_EQ(hits[1].what, "main ok");
    EXPECT_EQ(hits[1].thread, std::this_thread::get_id());
    EXPECT_EQ(hits[1].frame, hits[0].frame);
}

TEST_F(RemoteConfigTest, AThrottledServerFailsEveryFetchUntilTheThrottleEnds) {
    Serve({{"outcome", "throttled"}, {"throttleSeconds", 60}});
    auto fetch = Finish(config.FetchAsync(0));
    EXPECT_TRUE(fetch.isFaulted());
    ConfigInfo info = config.info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    // The refusal arrives at 0.3 s and the throttle lasts 60 s from then, so it ends at 60.3 s.
    EXPECT_EQ(info.throttledEndTime.ToString(), "2025-01-01 00:01:00.300Z");

    Serve({{"parameters", {{"AdFrequencyTime", 45}}}});
    // The file now holds a good answer, but this fetch starts at 1.0 s, well inside the throttle,
    // so it fails for the same reason.
    EXPECT_TRUE(Finish(config.FetchAsync(0)).isFaulted());
    EXPECT_EQ(config.info().lastFetchFailureReason, FetchFailureReason::Throttled);

    // One long frame takes the clock from 2 s to 62 s, past the end at 60.3 s.
    step(1, 60.f);
    EXPECT_TRUE(Finish(config.FetchAsync(0)).isCompletedSuccessfully());
    Finish(config.ActivateAsync());
    EXPECT_EQ(config.GetValue("AdFrequencyTime").longValue(), 45);
    EXPECT_EQ(config.info().lastFetchFailureReason, FetchFailureReason::None);
}

TEST_F(RemoteConfigTest, APendingServerFinishesTheCallButFetchesNothing) {
    Serve({{"outcome", "pending"}, {"parameters", {{"AdFrequencyTime", 45}}}});
    auto fetch = Finish(config.FetchAsync(0));
    EXPECT_TRUE(fetch.isCompletedSuccessfully());
    EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_FALSE(Finish(config.ActivateAsync()).result());
    // No defaults are set in this test, so a key that was not fetched reads Static. The 45 in the
    // file must not get through.
    EXPECT_EQ(config.GetValue("AdFrequencyTime").source(), ValueSource::Static);
}

TEST_F(RemoteConfigTest, ErrorsOfTheServerTheFileAndTheNetworkAreFailedFetches) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* logLine;
        // Set where the log line must also give the path of the file, so that a bad file can be
        // found.
        bool namesFile;
    };
    const Case cases[] = {
        {"server error",
         [&] {
             Serve({{"outcome", "failure"}});
         },
         "the server answered with an error", false},
        {"garbage", [&] { ServeText("{\"parameters\": [1,"); }, "is not a JSON object", true},
        {"missing", [&] { std::remove(serverFile.c_str()); }, "cannot be read", true},
        {"bad outcome",
         [&] {
             Serve({{"outcome", "maybe"}});
         },
         "field \"outcome\" must be", true},
        {"offline", [&] { sdk::ads::MobileAds::SetNetworkAvailable(false); },
         "the network is unreachable", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a readable file and a working network, so that one case's damage,
        // such as the removed file, does not carry over into the next.
        Serve(json::object());
        sdk::ads::MobileAds::SetNetworkAvailable(true);
        c.arrange();
        // Without this, a line logged by an earlier case could satisfy the checks below.
        log.Clear();
        auto fetch = Finish(config.FetchAsync(0));
        EXPECT_TRUE(fetch.isFaulted());
        EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_TRUE(log.Contains(std::string("remote config: fetch failed: ")));
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        if (c.namesFile) {
            EXPECT_TRUE(log.Contains(serverFile));
        }
    }
}

TEST_F(RemoteConfigTest, AFreshCacheAnswersWithoutAskingTheServerAndZeroAlwaysAsks) {
    Finish(config.FetchAsync(0));
    // From here on, any fetch that really reads the file fails, so a success proves that the cache
    // answered. The cached fetch is about 0.7 s old at the next call, far below 3600 s.
    ServeText("garbage");
    EXPECT_TRUE(Finish(config.FetchAsync(3600)).isCompletedSuccessfully());
    EXPECT_TRUE(Finish(config.FetchAsync()).isCompletedSuccessfully())
        << "the default interval is 12 hours";
    EXPECT_TRUE(Finish(config.FetchAsync(0)).isFaulted());
}

TEST_F(RemoteConfigTest, ValuesReadAsTheirTypesAndUnknownKeysReadStatic) {
    Serve({{"parameters",
            {{"flag", "true"},
             {"yes", "YES"},
             {"one", 1},
             {"text", "abc"},
             {"half", 2.5},
             {"whole", "30.0"},
             {"off", false}}}});
    Finish(config.FetchAsync(0));
    Finish(config.ActivateAsync());
    // Expected readings of one key through every accessor. A failed conversion gives false or zero
    // rather than an error: 2.5 reads as 0, not 2, as a long, while the text "30.0" is a whole
    // number and reads as 30. A number is true as 1 but not as 30.
    struct Case {
        const char* key;
        bool b;
        std::int64_t l;
        double d;
        const char* s;
        ValueSource source;
    };
    const Case cases[] = {
        {"flag", true, 0, 0, "true", ValueSource::Remote},
        {"yes", true, 0, 0, "YES", ValueSource::Remote},
        {"one", true, 1, 1, "1", ValueSource::Remote},
        {"text", false, 0, 0, "abc", ValueSource::Remote},
        {"half", false, 0, 2.5, "2.5", ValueSource::Remote},
        {"whole", false, 30, 30, "30.0", ValueSource::Remote},
        {"off", false, 0, 0, "false", ValueSource::Remote},
        {"missing", false, 0, 0, "", ValueSource::Static},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ConfigValue v = config.GetValue(c.key);
        EXPECT_EQ(v.booleanValue(), c.b);
        EXPECT_EQ(v.longValue(), c.l);
        // Exact comparison works because 0, 1, 2.5 and 30 have exact binary forms.
        EXPECT_EQ(v.doubleValue(), c.d);
        EXPECT_EQ(v.stringValue(), c.s);
        EXPECT_EQ(v.source(), c.source);
    }
}

}  // namespace
