#include <gtest/gtest.h>

#include <sstream>

#include "GoldenTrace.h"
#include "app/Cli.h"
#include "content/Content.h"

namespace {

TEST(DefaultPlayThrough, RunsOnAFreshSaveWithEveryExpectationHolding) {
    const content::GameContent game = content::Game();
    ASSERT_FALSE(game.defaultScenario.empty());
    app::RunOptions options;
    options.save = app::RunOptions::Save::Fresh;
    options.traceHash = true;
    std::ostringstream out, err;
    int code = app::RunScenarioText(game, game.defaultScenario, game.defaultScenarioName, options,
                                    out, err);
    EXPECT_EQ(code, app::kExitOk) << out.str() << err.str();
    EXPECT_NE(out.str().find(" 0 failed; ok"), std::string::npos) << out.str();
    // A player's game: from the splash through the menu and the characters into the world.
    EXPECT_NE(out.str().find("scenes visited 4 (Splash, MenuScene, TW_CharacterSelection, GamePlay)"),
              std::string::npos)
        << out.str();

    // Determinism: the same play-through gives the same trace, byte for byte.
    const std::string marker = "summary: trace hash ";
    const std::size_t at = out.str().find(marker);
    ASSERT_NE(at, std::string::npos) << out.str();
    const std::string hash = out.str().substr(at + marker.size(), 16);
    EXPECT_EQ(hash, kDefaultPlayThroughTraceHash)
        << "the default play-through's trace hash is now " << hash
        << "; if the change is meant to alter the play-through, store it in tests/app/GoldenTrace.h";
}

}  // namespace
