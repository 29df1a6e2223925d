/*
 * Application-wide facts and switches live in the engine's ApplicationState service, and game code
 * reads them through static facades such as Application, Screen and SystemInfo. These tests write
 * on one side and read on the other, which works only while both share the state of the engine the
 * fixture is running. The pause test also follows notices out to behaviours, which append to a
 * journal owned by the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/app/WallClock.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class PauseListener : public Behaviour {
public:
    // Borrowed from the test and dereferenced without a check, so it has to be set before the
    // first pause or quit notice.
    std::vector<std::string>* journal = nullptr;
    void OnApplicationPause(bool paused) override {
        // Focus is read inside the callback, so the text shows that the focus flag has already
        // changed when listeners hear of it.
        journal->push_back(name() + (paused ? ".pause" : ".resume") + (Application::isFocused() ? "+focus" : ""));
    }
    void OnApplicationQuit() override { journal->push_back(name() + ".quit"); }
};

class ApplicationTest : public testsupport::EngineTest {
protected:
    ApplicationState& app() { return engine().Service<ApplicationState>(); }
};

TEST_F(ApplicationTest, PauseAndResumeReachEveryListeningBehaviour) {
    std::vector<std::string> journal;
    auto* root = GameObject::Create("Manager");
    auto* child = GameObject::Create("Child", root->transform());
    auto* kept = GameObject::Create("Kept");
    engine().DontDestroyOnLoad(kept);
    for (GameObject* go : {root, child, kept}) go->AddComponent<PauseListener>()->journal = &journal;
    root->AddComponent<PauseListener>()->journal = &journal;  // a second one on the same object
    step();

    app().SetPaused(true);
    EXPECT_FALSE(Application::isFocused());
    app().SetPaused(true);  // no second notice
    app().SetPaused(false);
    EXPECT_TRUE(Application::isFocused());
    // Notices follow the order in which the listeners were added, not the object tree: the second
    // listener on Manager comes after Kept.
    EXPECT_EQ(journal, (std::vector<std::string>{"Manager.pause", "Child.pause", "Kept.pause", "Manager.pause",
                                                 "Manager.resume+focus", "Child.resume+focus", "Kept.resume+focus",
                                                 "Manager.resume+focus"}));

    journal.clear();
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    // Quit notifies the same four listeners and sets a flag; the process runs on, so the test can
    // look at the result.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ApplicationTest, OpenURLIsRecordedAndLoggedNotOpened) {
    Application::OpenURL("https://example.com/privacy");
    Application::OpenURL("market://details?id=com.citydrive.game");
    EXPECT_EQ(app().openedUrls,
              (std::vector<std::string>{"https://example.com/privacy", "market://details?id=com.citydrive.game"}));
    EXPECT_TRUE(log.Contains("Application.OpenURL: https://example.com/privacy"));
}

TEST_F(ApplicationTest, DeviceFactsAreSettableAndReadThroughTheFacades) {
    app().systemMemorySize = 2048;
    app().internetReachability = NetworkReachability::NotReachable;
    app().identifier = "com.example.drive";
    app().buildNumber = 42;
    // The rate is a fraction: 120000 / 1001 is about 119.88. The ratio keeps that value, while
    // refreshRate() rounds to 120; cutting off the decimals would give 119.
    app().SetRefreshRate(120000, 1001);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::identifier(), "com.example.drive");
    EXPECT_EQ(Application::buildNumber(), 42);
    EXPECT_NEAR(Screen::currentResolution().refreshRateRatio.value(), 120000.0 / 1001.0, 1e-12);
    EXPECT_EQ(Screen::currentResolution().refreshRate(), 120);

    Application::SetTargetFrameRate(Screen::currentResolution().refreshRate());
    EXPECT_EQ(Application::targetFrameRate(), 120);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(app().sleepTimeout, SleepTimeout::NeverSleep);
}

TEST_F(ApplicationTest, QualityLevelClampsToTheConfiguredNames) {
    EXPECT_EQ(QualitySettings::names().size(), 3u);
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // Three names make 0 to 2 the valid levels, so 99 lands on 2 and -1 on 0.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(ApplicationTest, WallClockRunsWithTheEngineAndCanSkipAhead) {
    auto start = WallClock::UtcNow();
    advance(2.0);
    // Exact equality holds because the clock moves with engine time, not with how long the test
    // takes.
    EXPECT_EQ(WallClock::UtcNow() - start, std::chrono::seconds(2));
    WallClock::Skip(std::chrono::hours(4));
    EXPECT_EQ(WallClock::UtcNow() - start, std::chrono::hours(4) + std::chrono::seconds(2));
    // The offset shifts Now() alone; UtcNow() stays the base it is added to.
    app().utcOffset = std::chrono::minutes(90);
    EXPECT_EQ(WallClock::Now() - WallClock::UtcNow(), std::chrono::minutes(90));
}

}  // namespace
