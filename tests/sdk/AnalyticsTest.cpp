/*
 * Drives three analytics services (design events, general events and custom events) and checks
 * what each one records. A test sends events through the singletons, moves the engine on with step
 * where frame numbers matter, then reads the result back as records or, through Lines, as parsed
 * JSON. The rule tests call the check functions directly, then send some events through a service,
 * where a dropped event keeps its reason in dropReason. Dropped events are recorded as well, so
 * the index of a record counts them along with the accepted ones and the initialize record.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sdk/analytics/CustomEvents.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "sdk/analytics/EventAnalytics.h"
#include "sdk/analytics/Validation.h"
#include "sdk/core/SdkHost.h"
#include "support/EngineFixture.h"
#include "tests/sdk/SdkProbe.h"

namespace {

using namespace sdk::analytics;
using nlohmann::json;

// The key test searches the whole output for these exact strings, so they must stay distinctive
// enough not to occur there by chance.
const DesignAnalyticsKeys kKeys{"game-key-0123456789abcdef0123456",
                                "secret-9f8e7d6c5b4a39281706f5e4d3c2b1a0fe"};

// Goes through the text form on purpose: each line must parse as JSON on its own, and json::parse
// throws on a malformed line, which fails the calling test.
std::vector<json> Lines(const EventRecorder& recorder) {
    std::stringstream out;
    recorder.WriteJsonLines(out);
    std::vector<json> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(json::parse(line));
    return lines;
}

class AnalyticsTest : public testsupport::EngineTest {
protected:
    // These references are bound when the fixture is constructed, after the EngineTest base, so
    // Instance() is first called here with the base already built.
    DesignAnalytics& design = DesignAnalytics::Instance();
    EventAnalytics& events = EventAnalytics::Instance();
    CustomEvents& custom = CustomEvents::Instance();
};

TEST_F(AnalyticsTest, DesignAnalyticsRecordsEveryEventInOrderAsJsonLines) {
    ASSERT_TRUE(design.Initialize(kKeys));
    // Two steps put the next events in frame 2 at time 0.04, the values the progression record is
    // compared with below.
    step(2);
    design.AddDesignEvent("Screens:MainMenu");
    design.AddDesignEvent("Shop:Coins", 500);
    design.AddProgressionEvent(ProgressionStatus::Complete, "OpenWorld", 3);
    design.AddErrorEvent(ErrorSeverity::Error, "Exception at InstiateNow boom");
    step(1);
    design.AddAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "MainAds", "Get_500_Coins");

    auto lines = Lines(design.recorder());
    ASSERT_EQ(lines.size(), 6u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Sequence numbers start at 1 and the initialize record takes the first, so the
        // progression event, third of the events sent, is number 4.
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_EQ(lines[i]["service"], "design");
        EXPECT_EQ(lines[i]["accepted"], true) << lines[i].dump();
    }
    EXPECT_EQ(lines[0]["type"], "initialize");
    EXPECT_EQ(lines[1]["eventId"], "Screens:MainMenu");
    // An event sent without a value has no such field at all, so a reader can tell it from one
    // sent with 0.
    EXPECT_FALSE(lines[1].contains("value"));
    EXPECT_EQ(lines[2]["value"], 500.0);
    // Compares the whole object, so an extra, missing or renamed field in the record fails here.
    // The order of the fields doesn't matter to the JSON comparison.
    EXPECT_EQ(lines[3],
              json::parse(R"({"seq":4,"frame":2,"time":0.04,"service":"design","type":"progression",
        "status":"Complete","progression":"OpenWorld","score":3,"accepted":true})"));
    EXPECT_EQ(lines[4]["severity"], "Error");
    EXPECT_EQ(lines[5]["frame"], 3);
    EXPECT_EQ(lines[5]["action"], "RewardReceived");
    EXPECT_EQ(lines[5]["adType"], "RewardedVideo");
    EXPECT_EQ(lines[5]["placement"], "Get_500_Coins");
}

// Expects three records from four calls: the dropped event, the first initialize and the accepted
// event. The second Initialize leaves only a warning in the log.
TEST_F(AnalyticsTest, DesignEventsBeforeInitialisationAreDroppedWithAWarning) {
    design.AddDesignEvent("Screens:MainMenu");
    EXPECT_TRUE(
        log.Contains("design analytics: design event dropped: the service is not initialised"));
    design.Initialize(kKeys);
    design.AddDesignEvent("Screens:MainMenu");
    design.Initialize(kKeys);
    EXPECT_TRUE(log.Contains("already initialised"));
    auto records = design.recorder().records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].dropReason, "not initialised");
    EXPECT_TRUE(records[2].accepted());
}

struct Rule {
    // Not owned: the string behind it must outlive the ExpectRules call, which is why the
    // generated texts below are named locals and not temporaries.
    const char* value;
    const char* reason;  // empty: accepted
};

// Expects check to return the reason for a drop, or an empty string when the value is accepted. A
// mismatch doesn't stop the loop, and the quoted value in the message shows which rule failed.
void ExpectRules(const std::function<std::string(std::string_view)>& check,
                 std::initializer_list<Rule> rules) {
    for (const auto& r : rules) EXPECT_EQ(check(r.value), r.reason) << '"' << r.value << '"';
}

TEST_F(AnalyticsTest, DesignRulesAcceptAndDropWithReasons) {
    // One text at the limit and one just past it, so an off-by-one in the length check shows up on
    // either side.
    const std::string part64(64, 'a'), part65(65, 'a');
    const std::string five = "a:b:c:d:e", longPart = "Screens:" + part65,
                      okPart = "Screens:" + part64;
    // Parts are split at each colon and counted from 1. "Screens::MainMenu" gives "Screens", ""
    // and "MainMenu", so part 2 is the empty one; a trailing colon as in "Screens:" also opens an
    // empty part 2. The 64 character limit holds for a part, not for the whole id: okPart has 72
    // characters and passes.
    ExpectRules(
        CheckDesignEventId,
        {
            {"Screens:MainMenu", ""},
            {"Level 1 (hard)!?-_.", ""},
            {five.c_str(), ""},
            {okPart.c_str(), ""},
            {"", "event id is empty"},
            {"Screens::MainMenu", "event id part 2 is empty"},
            {"Screens:", "event id part 2 is empty"},
            {"a:b:c:d:e:f", "event id has 6 parts (at most 5)"},
            {longPart.c_str(), "event id part 2 is longer than 64 characters"},
            {"Coins/500",
             "event id part 1 contains \"/\" (allowed: letters, digits, spaces and -_.()!?)"},
        });
    // Progressions allow three parts where event ids allow five, so "a:b:c:d" fails here though it
    // would be within the part limit of an event id.
    ExpectRules(CheckProgression, {
                                      {"OpenWorld", ""},
                                      {"World:Level:Stage", ""},
                                      {"a:b:c:d", "progression has 4 parts (at most 3)"},
                                      {"", "progression is empty"},
                                  });
    // Each is one character over its limit: 32 for the ad SDK name and 64 for the placement.
    const std::string name33(33, 's'), placement65(65, 'p');
    ExpectRules(CheckAdSdkName, {{"MainAds", ""},
                                 {"", "ad SDK name is empty"},
                                 {name33.c_str(), "ad SDK name is longer than 32 characters"}});
    ExpectRules(CheckAdPlacement,
                {{"Ads_RewardVideo", ""},
                 {"", "ad placement is empty"},
                 {placement65.c_str(), "ad placement is longer than 64 characters"}});

    // The game's screen events use "::"; the real service would drop them.
    design.Initialize(kKeys);
    design.AddDesignEvent("Screens::FreeCoinsPanel");
    design.AddAdEvent(AdAction::Show, AdType::Interstitial, "MainAds", "");
    // Index 0 is the initialize record, so the two dropped events are at 1 and 2.
    auto records = design.recorder().records();
    EXPECT_EQ(records[1].dropReason, "event id part 2 is empty");
    EXPECT_EQ(records[2].dropReason, "ad placement is empty");
    EXPECT_EQ(Lines(design.recorder())[1]["dropReason"], "event id part 2 is empty");
}

TEST_F(AnalyticsTest, EventRulesAcceptAndDropWithReasons) {
    // One letter and 39 more make exactly 40 characters, the longest accepted name; name41 adds
    // one.
    const std::string name40 = "a" + std::string(39, 'b'), name41 = name40 + "c";
    // An underscore is allowed inside a name but not as its first character, and a reserved prefix
    // drops a name that is otherwise well formed.
    ExpectRules(CheckEventName,
                {
                    {"Tw_LoadInterstitial_High_Ecpm", ""},
                    {name40.c_str(), ""},
                    {"", "event name is empty"},
                    {name41.c_str(), "event name is longer than 40 characters"},
                    {"1st_event", "event name does not start with a letter"},
                    {"_event", "event name does not start with a letter"},
                    {"TW_Interstitial ad loaded",
                     "event name contains \" \" (allowed: letters, digits and '_')"},
                    {"firebase_open", "event name starts with the reserved prefix \"firebase_\""},
                    {"google_x", "event name starts with the reserved prefix \"google_\""},
                    {"ga_x", "event name starts with the reserved prefix \"ga_\""},
                });

    std::vector<EventParameter> many;
    // Makes p0 to p25, which is 26 parameters and one too many. The pop_back below leaves 25,
    // ending with p24, which must pass.
    for (int i = 0; i < 26; ++i) many.push_back({"p" + std::to_string(i), std::int64_t{i}});
    // This service is never initialised here, yet the event is accepted: unlike the other two, it
    // needs no such call and adds no initialize record. A value of 100 characters is still allowed
    // and 101 is not.
    events.LogEvent("ok", "value", std::string(100, 'v'));
    events.LogEvent("long_value", "value", std::string(101, 'v'));
    events.LogEvent("too_many", many);
    many.pop_back();
    events.LogEvent("enough", many);
    events.LogEvent("bad_key", "2x", 1.5);
    events.LogEvent("TW_Interstitial ad full screen content closed.");
    auto records = events.recorder().records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].dropReason, "");
    EXPECT_EQ(records[1].dropReason, "parameter \"value\" has a value longer than 100 characters");
    EXPECT_EQ(records[2].dropReason, "26 parameters (at most 25)");
    EXPECT_EQ(records[3].dropReason, "");
    EXPECT_EQ(records[4].dropReason, "parameter name \"2x\" does not start with a letter");
    // This name breaks two rules, having 46 characters as well as spaces and a full stop, so the
    // test checks only that it is dropped and not which reason wins.
    EXPECT_FALSE(records[5].accepted());
    auto lines = Lines(events.recorder());
    // A dropped event keeps its parameters in the recording, including the one that caused the
    // drop.
    EXPECT_EQ(lines[4]["parameters"]["2x"], 1.5);
    EXPECT_EQ(lines[3]["parameters"]["p24"], 24);
    // An event logged without parameters has no "parameters" field, not an empty object.
    EXPECT_FALSE(lines[5].contains("parameters"));
}

// The three records are the early dropped event, one initialize and the accepted event; the
// repeated Initialize is only logged.
TEST_F(AnalyticsTest, CustomEventsInitialiseOnceAndKeepTheirTextParameters) {
    custom.SendEvent("Progression", {{"Screen", "Splash"}});
    EXPECT_TRUE(log.Contains("custom events: event \"Progression\" dropped"));
    custom.Initialize();
    custom.Initialize();
    EXPECT_TRUE(log.Contains("custom events: already initialised"));
    custom.SendEvent("Monetization", {{"AdFormat", "Interstitial"}, {"Placement", "Home"}});
    auto lines = Lines(custom.recorder());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["dropReason"], "not initialised");
    EXPECT_EQ(lines[1]["type"], "initialize");
    EXPECT_EQ(lines[2]["name"], "Monetization");
    EXPECT_EQ(lines[2]["parameters"], json({{"AdFormat", "Interstitial"}, {"Placement", "Home"}}));
    EXPECT_EQ(lines[2]["accepted"], true);
}

TEST_F(AnalyticsTest, EventsFromTheSdkThreadAreRecordedInArrivalOrder) {
    auto host = sdk::SdkHost::Of(engine());
    events.LogEvent("from_main");
    // Queues the event to be logged from the host's own thread. It has to be recorded by the time
    // step(1) returns, or "after" would take its place at index 1.
    host->Schedule(0, [&] { events.LogEvent("from_sdk"); });
    step(1);
    events.LogEvent("after");
    auto lines = Lines(events.recorder());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["name"], "from_sdk");
    EXPECT_EQ(lines[1]["frame"], 1);
}

TEST_F(AnalyticsTest, TheKeysNeverAppearInALogLineOrARecording) {
    // Leaves the keys wherever they might leak: in a file that fails to parse, in a wrongly typed
    // field, in refused and repeated Initialize calls and in ordinary events. The log, the
    // recording and the problem text are then searched together.
    const std::string path = sdktest::TempPath("design_keys.json");
    // The trailing comma and missing brace make this invalid JSON, so the parser fails with both
    // keys already in its input. The temporary stream closes at the end of the statement, so the
    // file is complete before FromFile opens it.
    std::ofstream(path) << "{\"gameKey\": \"" << kKeys.gameKey << "\", \"secretKey\": \""
                        << kKeys.secretKey << "\",";
    std::string problem;
    EXPECT_FALSE(DesignAnalyticsKeys::FromFile(path, problem));
    std::ofstream(path) << "{\"gameKey\": \"" << kKeys.gameKey << "\", \"secretKey\": \""
                        << kKeys.secretKey << "\"}";
    auto keys = DesignAnalyticsKeys::FromFile(path, problem);
    ASSERT_TRUE(keys) << problem;
    EXPECT_FALSE(
        DesignAnalyticsKeys::FromJson({{"gameKey", kKeys.gameKey}, {"secretKey", 42}}, problem));
    // Copied after the FromJson call, so it holds the message about a secretKey that is a number
    // instead of text.
    const std::string problemText = problem;

    design.AddDesignEvent("Early");
    // A refused Initialize leaves the service uninitialised, so the next call with the full keys
    // still succeeds.
    EXPECT_FALSE(design.Initialize({kKeys.gameKey, ""}));
    EXPECT_TRUE(design.Initialize(*keys));
    design.Initialize(*keys);
    design.AddDesignEvent("Screens:Store");
    design.AddErrorEvent(ErrorSeverity::Error, "spawn failed");
    design.AddAdEvent(AdAction::Show, AdType::Interstitial, "MainAds", "Ads_Interstitial");

    std::stringstream all;
    design.WriteJsonLines(all);
    all << problemText << '\n';
    for (const auto& line : log.lines()) all << line.text << '\n';
    // Guards the search below, which would pass without proving anything if nothing had been
    // logged.
    EXPECT_GE(log.lines().size(), 3u);
    for (const std::string& secret : {kKeys.secretKey, kKeys.gameKey})
        EXPECT_EQ(all.str().find(secret), std::string::npos) << all.str();
    std::remove(path.c_str());
}

}  // namespace
