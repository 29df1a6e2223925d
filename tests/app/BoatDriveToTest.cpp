#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "content/Content.h"

namespace {

// The distances the drive-to notes report the vehicle stopped at, in order.
std::vector<float> StoppedDistances(const std::string& out) {
    static const std::regex stopped("stopped ([0-9.]+) m away");
    std::vector<float> found;
    for (std::sregex_iterator it(out.begin(), out.end(), stopped), end; it != end; ++it)
        found.push_back(std::stof((*it)[1].str()));
    return found;
}

// The real GamePlay scene: the boat is driven on the boat panel's buttons, out onto the
// water and then turned round towards the helicopter behind it, braking to a stop inside
// each radius and staying afloat.
TEST(BoatDriveTo, DrivesTheBoatOnItsPanelOutOntoTheWaterTurnsItRoundAndStopsInTheRadius) {
    const app::GameContent game = content::Game();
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
