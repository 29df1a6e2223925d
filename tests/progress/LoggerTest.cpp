#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/gameplay/Logger.h"
#include "support/EngineFixture.h"

namespace {

class LoggerTest : public testsupport::EngineTest {};

TEST_F(LoggerTest, PrefixesTheTextAndPicksTheLevel) {
    game::Logger::ShowLog("GetByMobileTank");
    game::Logger::ShowLog(" :FirstView", true);
    game::Logger::ShowLog("");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "TW >>GetByMobileTank");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[1].text, "TW >> :FirstView");
    EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[2].text, "TW >>");
}

TEST_F(LoggerTest, ItsObjectSurvivesSceneLoads) {
    engine().RegisterScene("Splash", 0, [] {
        auto* go = engine::GameObject::Create("Logger");
        go->AddComponent<game::Logger>();
        engine::GameObject::Create("SplashOnly");
    });
    engine().RegisterScene("MenuScene", 1, [] {});
    engine().LoadScene("Splash");
    step();
    ASSERT_NE(engine().Find("SplashOnly"), nullptr);
    engine().LoadScene("MenuScene");
    step();
    EXPECT_EQ(engine().Find("SplashOnly"), nullptr);
    EXPECT_NE(engine().FindObjectOfType<game::Logger>(), nullptr);
}

}  // namespace
