#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "OpenWorldRound.h"
#include "app/Cli.h"
#include "content/Content.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

// A long run of play on one save: a round of open-world play again and again (walking, the
// car, a mission, the motorbike, the helicopter, the boat), the scene reloaded each round,
// the app paused and resumed between rounds, with ad faults drawn from a seed. `make test`
// plays a few simulated minutes; `make soak` (CITYDRIVE_SOAK_SECONDS=3600) an hour.
namespace {

double SoakSeconds() {
    const char* env = std::getenv("CITYDRIVE_SOAK_SECONDS");
    const double seconds = env ? std::atof(env) : 0;
    return seconds > 0 ? seconds : 240;
}

long long Sum(const std::string& timeline, long long& last) {
    // "coins 0 -> 500": every change of the balance the runner saw.
    long long sum = 0;
    std::istringstream lines(timeline);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("  coins ");
        const std::size_t arrow = line.find(" -> ", at);
        if (at == std::string::npos || arrow == std::string::npos) continue;
        const long long from = std::stoll(line.substr(at + 8, arrow - at - 8));
        const long long to = std::stoll(line.substr(arrow + 4));
        sum += to - from;
        last = to;
    }
    return sum;
}

TEST(Soak, RoundsOfPlayOnOneSaveKeepEveryRewardPanelAndTheSaveSound) {
    const content::GameContent game = content::Game();
    constexpr double kRoundSeconds = 125;  // the play-through and the pause between rounds
    const int rounds = std::max(1, static_cast<int>(std::ceil(SoakSeconds() / kRoundSeconds)));

    std::string pattern = (std::filesystem::temp_directory_path() / "citydrive-soak-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string directory = pattern;
    const std::string adsConfig = directory + "-ads.json";
    std::ofstream(adsConfig) << R"({ "seed": 11, "formats": {
        "interstitial": { "fillRate": 0.6, "showFailureRate": 0.3,
                          "viewer": { "doubleClose": true } },
        "rewarded": { "fillRate": 0.7, "viewer": { "doubleReward": true } },
        "appOpen": { "fillRate": 0.5 } } })";

    std::string scenario;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts from the progress the round expects; the mission is passed
        // again, its reward paid again, once.
        scenario += "pref int COINSEARNED 0\npref int CurrentCheckPointMission 0\n";
        scenario += kOpenWorldRound;
        scenario += "\npause\nwait 2\nresume\nwait 2\n";
        scenario += "expect pref COINSEARNED == 500\n";
    }
    app::RunOptions options;
    options.save = app::RunOptions::Save::Directory;
    options.saveDirectory = directory;
    options.adsConfigPath = adsConfig;
    options.maxSeconds = rounds * kRoundSeconds * 2;
    std::ostringstream out, err;
    const int code = app::RunScenarioText(game, scenario, "soak.scn", options, out, err);
    const std::string timeline = out.str();
    EXPECT_EQ(code, app::kExitOk) << err.str() << timeline.substr(timeline.size() > 6000 ? timeline.size() - 6000 : 0);

    // The balance is the sum of its changes, each round's reward paid exactly once: 500 a
    // round, and the resets to 0 between them.
    long long last = 0;
    const long long sum = Sum(timeline, last);
    EXPECT_EQ(sum, last);
    EXPECT_EQ(last, 500);
    std::size_t passes = 0;
    for (std::size_t at = 0; (at = timeline.find("coins 0 -> 500", at)) != std::string::npos; ++at) ++passes;
    EXPECT_EQ(passes, static_cast<std::size_t>(rounds)) << "one reward a round";

    // Nothing left stuck: every panel shown in a round was hidden before the scene reloaded.
    EXPECT_EQ(timeline.find("FAIL"), std::string::npos);

    // The save loads afterwards, from its main file, holding what the run ended with.
    {
        std::vector<std::string> warnings;
        auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
        });
        engine::SettingsStore store(directory);
        engine::Log::SetSink(std::move(previous));
        EXPECT_EQ(store.loadSource(), engine::SettingsSource::File);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_EQ(store.GetInt("COINSEARNED"), last);
    }
    std::filesystem::remove_all(directory);
    std::filesystem::remove(adsConfig);
    std::printf("[ soak     ] %d rounds, %.0f simulated seconds\n", rounds, rounds * kRoundSeconds);
}

}  // namespace
