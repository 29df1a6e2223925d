#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Cli.h"
#include "content/Content.h"

namespace {

// The distances the drive-to notes report the vehicle stopped at, in order.
std::vector<float> StoppedDistances(const std::string& out) {
    static constexpr std::string_view kBefore = "stopped ";
    std::vector<float> found;
    for (std::size_t at = out.find(kBefore); at != std::string::npos; at = out.find(kBefore, at + 1)) {
        const std::size_t number = at + kBefore.size();
        const std::size_t end = out.find(" m away", number);
        if (end == std::string::npos) continue;
        const std::string text = out.substr(number, end - number);
        if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) continue;
        found.push_back(std::stof(text));
    }
    return found;
}

// The real GamePlay scene: the boat is driven on the boat panel's buttons, out onto the
// water and then turned round towards the helicopter behind it, braking to a stop inside
// each radius and staying afloat.
TEST(BoatDriveTo, DrivesTheBoatOnItsPanelOutOntoTheWaterTurnsItRoundAndStopsInTheRadius) {
    const content::GameContent game = content::Game();
    const std::string scenario = R"(
pref string GameMode free
load GamePlay
wait 3
walk-to Boat/BoatHandle radius 1 timeout 60
tap HUD/Buttons/GetIn/BoatButton
wait 2.5
expect mode Boatmode
expect inactive HUD/Panels/CarControle
drive-to WaterZone radius 6 timeout 30
expect height Boat > 0.5
drive-to Helicopter radius 96 timeout 30
expect height Boat > 0.5
expect mode Boatmode
)";
    app::RunOptions options;
    options.save = app::RunOptions::Save::Fresh;
    std::ostringstream out, err;
    const int code = app::RunScenarioText(game, scenario, "boat.scn", options, out, err);
    ASSERT_EQ(code, app::kExitOk) << out.str() << err.str();
    EXPECT_NE(out.str().find(" 0 failed; ok"), std::string::npos) << out.str();
    const std::vector<float> stopped = StoppedDistances(out.str());
    ASSERT_EQ(stopped.size(), 2u) << out.str();
    EXPECT_LE(stopped[0], 6);
    EXPECT_LE(stopped[1], 96);
}

}  // namespace
