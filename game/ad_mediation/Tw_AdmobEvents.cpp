/*
 * Builds the text name of each ad event once and hands out views of it by enum value. A table of
 * runs covers values laid out regularly as format, action and tier, and BuildNames adds the few
 * that fall outside that pattern. Positions that nothing fills, such as 74 to 76, keep an empty
 * name.
 */
#include "game/ad_mediation/Tw_AdmobEvents.h"

#include <array>
#include <string>

namespace game::Tallowby_Mediation {

namespace {

// A run of values of one format: `actions` each take three consecutive values, high,
// medium, low.
struct FormatRun {
    int first;
    const char* code;
    std::array<const char*, 7> actions;
    // Number of `actions` in use; the remaining slots are null and must not reach Name, which
    // builds a string from them.
    int count;
};

constexpr FormatRun kRuns[] = {
    {2, "iAd", {"LoadRequest", "ShowCall", "WillDisplay", "Displayed", "NoInventery", "Closed", "Loaded"}, 7},
    {23, "AB", {"LoadRequest", "ShowCall", "Loaded", "Displayed", "NoInventory"}, 5},
    {38, "MB", {"LoadRequest", "ShowCall", "Loaded", "Displayed", "NoInventory"}, 5},
    {53, "rAd", {"LoadRequest", "ShowCall", "WillDisplay", "Displayed", "NoInventery", "Closed", "Loaded"}, 7},
    {77, "riAd", {"LoadRequest", "ShowCall", "NoInventery"}, 3},
};

constexpr const char* kTiers[] = {"H", "M", "L"};

std::string Name(const char* code, const char* action, int tier) {
    return std::string("Tw_Admob_") + code + "_" + action + "_" + kTiers[tier] + "_Ecpm";
}

// A value's place is first + 3 * action + tier: for "AB", "Loaded" at M is 23 + 6 + 1 = 30, giving
// "Tw_Admob_AB_Loaded_M_Ecpm".
std::array<std::string, kTw_AdmobEventsCount> BuildNames() {
    std::array<std::string, kTw_AdmobEventsCount> names;
    names[0] = "Tw_AdmobInitializing";
    names[1] = "Tw_AdmobInitialized";
    for (const auto& run : kRuns)
        for (int a = 0; a < run.count; ++a)
            for (int tier = 0; tier < 3; ++tier)
                names[run.first + 3 * a + tier] = Name(run.code, run.actions[a], tier);
    // The rewarded interstitial's display and close go by tier, each followed by its
    // (unsent) reward value.
    for (int tier = 0; tier < 3; ++tier) {
        names[86 + 3 * tier] = Name("riAd", "Displayed", tier);
        names[87 + 3 * tier] = Name("riAd", "Closed", tier);
    }
    return names;
}

}  // namespace

// The names are built on the first call and kept in a static, so the returned view stays valid
// afterwards. A value outside the range gives an empty view.
std::string_view Tw_AdmobEventName(Tw_AdmobEvents value) {
    static const std::array<std::string, kTw_AdmobEventsCount> names = BuildNames();
    const int i = static_cast<int>(value);
    if (i < 0 || i >= kTw_AdmobEventsCount) return {};
    return names[static_cast<std::size_t>(i)];
}

}  // namespace game::Tallowby_Mediation
