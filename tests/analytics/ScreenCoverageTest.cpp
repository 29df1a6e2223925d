#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "game/analytics/ScreenEvents.h"
#include "game/progress/StaticVeriables.h"
#include "game/progress/VehicleChoice.h"
#include "game/shared/ScenesName.h"
#include "support/EngineFixture.h"

namespace {

class ScreenCoverageTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        game::StaticVeriables::Reset();
        game::VehicleChoice::ClearTestDrive();
        content_ = content::Game();
        for (const auto& scene : content_.scenes) engine().RegisterScene(scene.name, scene.buildIndex, scene.build);
        content_.setUp(engine());
    }

    content::GameContent content_;
};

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
