/*
 * Pins down the Logger component: its static log call puts a fixed prefix before the text and
 * picks the level from an optional flag, its object outlives the scene that made it, and adding it
 * sets the target frame rate from the display's refresh rate.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/ApplicationState.h"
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
        // The control object: its disappearance proves that the first scene was really unloaded.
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

TEST_F(LoggerTest, RunsAtTheScreensRefreshRate) {
    engine().Service<engine::ApplicationState>().SetRefreshRate(120);
    // The refresh rate is set beforehand because the component applies it while being added; no
    // step runs in between.
    engine::GameObject::Create("Logger")->AddComponent<game::Logger>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);

    // A fractional display rate is taken in whole hertz.
    engine().Service<engine::ApplicationState>().SetRefreshRate(60000, 1001);
    // 60000/1001 is about 59.94 Hz, so a result of 60 means rounding; cutting off would give 59.
    engine::GameObject::Create("Logger")->AddComponent<game::Logger>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

}  // namespace
