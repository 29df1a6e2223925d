#include <gtest/gtest.h>

#include <sstream>

#include "app/Cli.h"
#include "content/Content.h"

namespace {

TEST(DefaultPlayThrough, RunsOnAFreshSaveWithEveryExpectationHolding) {
    const content::GameContent game = content::Game();
    ASSERT_FALSE(game.defaultScenario.empty());
    app::RunOptions options;
    options.save = app::RunOptions::Save::Fresh;
    std::ostringstream out, err;
    int code = app::RunScenarioText(game, game.defaultScenario, game.defaultScenarioName, options,
                                    out, err);
    EXPECT_EQ(code, app::kExitOk) << out.str() << err.str();
    EXPECT_NE(out.str().find(" 0 failed; ok"), std::string::npos) << out.str();
    // A player's game: from the splash through the menu and the characters into the world.
    EXPECT_NE(out.str().find("scenes visited 4 (Splash, MenuScene, TW_CharacterSelection, GamePlay)"),
              std::string::npos)
        << out.str();
}

}  // namespace
