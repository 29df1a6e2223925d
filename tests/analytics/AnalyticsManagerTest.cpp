/*
 * Checks which custom events the analytics manager's calls produce, by reading back the records
 * kept by the custom-event service. A table-driven test sends one call at a time through a started
 * manager and compares the single record's name and parameters. A second test follows managers
 * from creation through Start to destruction. Both depend on stepping a frame first, because the
 * service drops events until the first manager's Start has initialised it.
 */
#include <functional>

#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::AnalyticsTest;
using game::AdType;
using game::AnalyticsManager;
using game::AttributionType;
using nlohmann::ordered_json;

// One row of the table: `send` makes the call and the other fields hold what must arrive. The
// callable is handed the manager when it runs, so the rows can be built before a manager exists.
// `what` only labels failures.
struct Case {
    const char* what;
    std::function<void(AnalyticsManager&)> send;
    const char* name;
    // ordered_json compares objects member by member in their stored order, so a row has to list
    // its keys in the order the event carries them. In every row here that is alphabetical.
    ordered_json parameters;
};

TEST_F(AnalyticsTest, EachOperationSendsItsEventWithItsParameters) {
    // Made explicitly as an object, because a default ordered_json is null, and null does not
    // equal the empty object {}.
    const ordered_json none = ordered_json::object();
    // The rows pin down two treatments of empty arguments. Progression and drive events keep an
    // empty string as a value, while car selection, character, mission and customization events
    // leave the key out. For instance, MissionEvent("MegaRamp 1", "", "", "Time") arrives with
    // just FailReason and Mission.
    const std::vector<Case> cases{
        {"progression",
         [](auto& a) { a.ProgressionEvent("Splash"); },
         "Progression",
         {{"Screen", "Splash"}}},
        {"progression keeps an empty screen",
         [](auto& a) { a.ProgressionEvent(""); },
         "Progression",
         {{"Screen", ""}}},
        {"monetization",
         [](auto& a) { a.MonetizationEvent(AdType::Banners, "FirstBanner"); },
         "Monetization",
         {{"AdFormat", "Banners"}, {"Placement", "FirstBanner"}}},
        {"monetization, rewarded interstitial",
         [](auto& a) {
             a.MonetizationEvent(AdType::RewardedInterstitial, "ShowRewardedInterstitialAD");
         },
         "Monetization",
         {{"AdFormat", "RewardedInterstitial"}, {"Placement", "ShowRewardedInterstitialAD"}}},
        {"fail-over",
         [](auto& a) { a.ADsFailOverEvent(AdType::Interstitial, "Interstitial_Fail"); },
         "ADsFailOverEvent",
         {{"AdFormat", "Interstitial"}, {"Status", "Interstitial_Fail"}}},
        {"monetization map",
         [](auto& a) {
             // The map overload sends the given pairs as they are, under the same event name as
             // the overload taking an ad type.
             a.MonetizationEvent({{"AdFormat", "Mrec"}, {"Revenue", "0.02"}});
         },
         "Monetization",
         {{"AdFormat", "Mrec"}, {"Revenue", "0.02"}}},
        {"attribution",
         [](auto& a) { a.AttributionEvent(AttributionType::Mintegral); },
         "Attribution",
         {{"Network", "Mintegral"}}},
        {"drive",
         [](auto& a) { a.DriveEvent("Tank", "FirstView"); },
         "Drive",
         {{"CarName", "Tank"}, {"Place", "FirstView"}}},
        {"drive keeps empty values",
         [](auto& a) { a.DriveEvent("", ""); },
         "Drive",
         {{"CarName", ""}, {"Place", ""}}},
        {"mobile",
         [](auto& a) { a.MobileEvent("DayWeather"); },
         "Mobile",
         {{"GetbyMobile", "DayWeather"}}},
        {"car selection",
         [](auto& a) { a.CarSelectionEvent("BMWZ4", "Coins", "Right"); },
         "CarSelection",
         {{"Arrow", "Right"}, {"CarName", "BMWZ4"}, {"UnlockBy", "Coins"}}},
        {"car selection, name only",
         [](auto& a) { a.CarSelectionEvent("BMWZ4"); },
         "CarSelection",
         {{"CarName", "BMWZ4"}}},
        {"car selection, all empty", [](auto& a) { a.CarSelectionEvent("", "", ""); },
         "CarSelection", none},
        {"character unlocked",
         [](auto& a) { a.CharacterSelectionEvent("Gangster_Character", "WatchAd"); },
         "CharacterSelection",
         {{"CharacterName", "Gangster_Character"}, {"UnlockBy", "WatchAd"}}},
        {"companion change",
         [](auto& a) { a.CharacterSelectionEvent("Fox"); },
         "CharacterSelection",
         {{"CharacterName", "Fox"}}},
        {"character, empty place",
         [](auto& a) { a.CharacterSelectionEvent("Fox", ""); },
         "CharacterSelection",
         {{"CharacterName", "Fox"}}},
        {"mission start",
         [](auto& a) { a.MissionEvent("MegaRamp 1", "Trigger", "Start"); },
         "Mission",
         {{"Mission", "MegaRamp 1"}, {"MissionStartFrom", "Trigger"}, {"MissionStatus", "Start"}}},
        {"mission complete",
         [](auto& a) { a.MissionEvent("MegaRamp 1", {}, "Complete"); },
         "Mission",
         {{"Mission", "MegaRamp 1"}, {"MissionStatus", "Complete"}}},
        {"mission failure",
         [](auto& a) { a.MissionEvent("MegaRamp 1", "", "", "Time"); },
         "Mission",
         {{"FailReason", "Time"}, {"Mission", "MegaRamp 1"}}},
        {"customization",
         [](auto& a) { a.CustomizationEvent("Wheels", "Bought", "Rim2"); },
         "Customization",
         {{"Portion", "Wheels"}, {"Purchased", "Rim2"}, {"Status", "Bought"}}},
        {"customization, status only",
         [](auto& a) { a.CustomizationEvent({}, "Bought"); },
         "Customization",
         {{"Status", "Bought"}}},
        {"remote config",
         [](auto& a) {
             // Given with ServeAds first but expected with AdFrequencyTime first: the order of
             // writing in the call does not reach the event.
             a.RemoteConfigEvent({{"ServeAds", "True"}, {"AdFrequencyTime", "20"}});
         },
         "RemoteConfig",
         {{"AdFrequencyTime", "20"}, {"ServeAds", "True"}}},
        {"remote config, empty map", [](auto& a) { a.RemoteConfigEvent({}); }, "RemoteConfig",
         none},
    };

    AnalyticsManager* manager = AddManager();
    // Runs the manager's Start, which initialises the service. Without this frame each row would
    // be recorded as dropped.
    step();
    for (const auto& c : cases) {
        // Emptied for each row so that the count of one below covers this call alone. The first
        // round also discards the "initialize" record left by Start.
        custom.recorder().Clear();
        c.send(*manager);
        auto records = custom.recorder().records();
        // Has to be an ASSERT, since records[0] is read next. It ends the whole test, so the rows
        // after a failing one are not tried.
        ASSERT_EQ(records.size(), 1u) << c.what;
        EXPECT_TRUE(records[0].accepted()) << c.what << ": " << records[0].dropReason;
        EXPECT_EQ(records[0].fields["name"], c.name) << c.what;
        EXPECT_EQ(records[0].fields["parameters"], c.parameters) << c.what;
    }
}

TEST_F(AnalyticsTest, StartInitialisesTheServiceOnceAndInstanceIsTheLastManager) {
    AnalyticsManager* first = AddManager("First");
    // The instance is already set when AddComponent returns, a frame before Start runs.
    EXPECT_EQ(AnalyticsManager::Instance.get(), first);

    // Before its Start nothing is initialised, and the service drops what it gets.
    first->ProgressionEvent("Splash");
    step();
    first->ProgressionEvent("Splash");
    auto records = custom.recorder().records();
    // Dropped events are recorded too, so the three are the early event, the "initialize" from
    // Start and the event sent after it, in that order.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].dropReason, "not initialised");
    EXPECT_EQ(records[1].type, "initialize");
    EXPECT_TRUE(records[2].accepted());

    // The newest manager takes over the instance even though the first is still alive.
    AnalyticsManager* second = AddManager("Second");
    EXPECT_EQ(AnalyticsManager::Instance.get(), second);
    step();
    EXPECT_FALSE(log.Contains("already initialised"));
    // Still three: the second manager's Start neither adds another "initialize" record nor makes
    // the service log a repeated initialisation.
    EXPECT_EQ(custom.recorder().count(), 3u);

    // Senders test the instance; a destroyed one must not be reachable.
    engine::Destroy(second->gameObject());
    step();
    // Null although the first manager still exists: the instance does not fall back to an earlier
    // one.
    EXPECT_EQ(AnalyticsManager::Instance.get(), nullptr);
}

}  // namespace
