/*
 * Checks how fetched remote-config values replace the built-in ones, key by key. Each test writes
 * the server's answer as JSON to a file of its own, fetches and activates it, then calls Apply,
 * which returns false until a fetch has succeeded. EventParameters() gives the held values as
 * strings, so one comparison covers all four.
 */
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "game/analytics/RemoteConfigValues.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "support/EngineFixture.h"

namespace {

using game::RemoteConfigValues;
using nlohmann::json;
using Parameters = game::AnalyticsManager::Parameters;

class RemoteConfigValuesTest : public testsupport::EngineTest {
protected:
    // The body runs after the members are initialised, so serverFile is set although it is
    // declared further down.
    RemoteConfigValuesTest() { config.Configure({serverFile, 0.3, 0}); }
    ~RemoteConfigValuesTest() override { std::remove(serverFile.c_str()); }

    // Fetches from a server answering `server` and activates what came.
    void FetchAndActivate(const json& server) {
        // The temporary stream closes at the end of this statement, so the whole answer is written
        // before the fetch starts; an earlier answer is overwritten.
        std::ofstream(serverFile) << server.dump();
        auto fetch = config.FetchAsync(0);
        advance(1);
        // A failed ASSERT here leaves just this helper, not the calling test. A fetch that ends in
        // failure still counts as completed, which the first test relies on.
        ASSERT_TRUE(fetch.isCompleted());
        auto activate = config.ActivateAsync();
        advance(1);
        ASSERT_TRUE(activate.isCompleted());
    }

    const std::string serverFile =
        ::testing::TempDir() + "citydrive_analytics_" + std::to_string(::getpid()) + "_" +
        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    sdk::remoteconfig::RemoteConfig& config = sdk::remoteconfig::RemoteConfig::DefaultInstance();
    RemoteConfigValues values;
};

// An UpdateVersionCode that was never set is reported as "0", while the field itself stays empty.
const Parameters kBuiltIn{{"AdFrequencyTime", "20"},
                          {"ServeAds", "True"},
                          {"SpecialOfferTimerKey", "90"},
                          {"UpdateVersionCode", "0"}};

TEST_F(RemoteConfigValuesTest, BuiltInValuesHoldUntilAFetchSucceeds) {
    EXPECT_EQ(values.EventParameters(), kBuiltIn);
    EXPECT_FALSE(values.UpdateRequired(1));

    EXPECT_FALSE(values.Apply(config, "AdsSwitch")) << "nothing fetched yet";
    // The failed answer carries values unlike the built-in ones, so one that leaked through would
    // show.
    FetchAndActivate(
        {{"outcome", "failure"}, {"parameters", {{"AdsSwitch", false}, {"AdFrequencyTime", 5}}}});
    EXPECT_FALSE(values.Apply(config, "AdsSwitch"));
    EXPECT_EQ(values.EventParameters(), kBuiltIn);
    EXPECT_FALSE(values.UpdateVersionCode.has_value());
}

TEST_F(RemoteConfigValuesTest, ServerValuesReplaceThemAfterASuccessfulFetch) {
    FetchAndActivate({{"parameters",
                       {{"AdsSwitch", false},
                        {"AdFrequencyTime", 45},
                        {"SpecialOfferTimerKey", 120},
                        {"UpdateVersionCode", 12}}}});
    ASSERT_TRUE(values.Apply(config, "AdsSwitch"));
    EXPECT_FALSE(values.ServeAds);
    EXPECT_EQ(values.AdFrequencyTime, 45);
    EXPECT_EQ(values.SpecialOfferTime, 120);
    EXPECT_EQ(values.EventParameters(), (Parameters{{"AdFrequencyTime", "45"},
                                                    {"ServeAds", "False"},
                                                    {"SpecialOfferTimerKey", "120"},
                                                    {"UpdateVersionCode", "12"}}));
    // The held code is 12, so build 11 must update and build 12 is already new enough.
    EXPECT_TRUE(values.UpdateRequired(11));
    EXPECT_FALSE(values.UpdateRequired(12));
    EXPECT_FALSE(values.UpdateRequired(std::nullopt))
        << "an unknown build is never asked to update";
}

TEST_F(RemoteConfigValuesTest, KeysTheServerLacksOrGarblesKeepTheValuesHeld) {
    FetchAndActivate({{"parameters",
                       {{"ServeAds", false}, {"SpecialOfferTimerKey", "soon"}, {"AdsSwitch", "?"}}}});
    // The switch is read under the scene's key, not under the reported name.
    ASSERT_TRUE(values.Apply(config, "AdsSwitch"));
    // "soon" is no number and "?" no boolean, so 90 and True stay; the two keys not sent keep 20
    // and "0".
    EXPECT_EQ(values.EventParameters(), kBuiltIn);
    EXPECT_FALSE(values.UpdateVersionCode.has_value());
}

// Held values stay within 0 to 600: -5 becomes 0 and 100000 becomes 600, while the string "12" is
// read as the number 12.
TEST_F(RemoteConfigValuesTest, TheIntervalIsClampedToASaneRange) {
    for (auto [sent, held] : {std::pair<json, std::int64_t>{-5, 0}, {100000, 600}, {"12", 12}}) {
        FetchAndActivate({{"parameters", {{"AdFrequencyTime", sent}}}});
        ASSERT_TRUE(values.Apply(config, "AdsSwitch"));
        EXPECT_EQ(values.AdFrequencyTime, held) << sent.dump();
    }
}

}  // namespace
