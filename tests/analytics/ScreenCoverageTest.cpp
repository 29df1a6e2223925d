#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "game/analytics/ScreenEvents.h"
#include "game/shared/ScenesName.h"
#include "menus/MenuFixture.h"

namespace {

// The game's four scenes as the runner has them.
using ScreenCoverageTest = menutest::MenuTest;

// Analytics only hears of screens that say who they are: every screen name the reports know
// is carried by a screen of the game's scenes (the menu's two mode panels share one).
TEST_F(ScreenCoverageTest, EveryScreenNameIsCarriedByAScreenOfTheGamesScenes) {
    std::set<std::string> carried;
    for (const char* scene : {"Splash", "MenuScene", "TW_CharacterSelection", "GamePlay"}) {
        ASSERT_TRUE(engine().LoadScene(scene)) << scene;
        step();
        for (game::ScreenEvents* screen : engine().FindObjectsOfType<game::ScreenEvents>(true)) {
            carried.insert(game::NameOf(screen->ScreenName));
        }
    }
    for (std::size_t i = 0; i < game::EnumCount<game::ScenesName>(); ++i) {
        const char* name = game::NameOf(static_cast<game::ScenesName>(i));
        EXPECT_TRUE(carried.count(name)) << "no screen reports " << name;
    }
}

}  // namespace
