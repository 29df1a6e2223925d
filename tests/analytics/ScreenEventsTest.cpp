/*
 * Checks the two delayed reports of an opened screen: a custom "Progression" event after half a
 * second, and a design event three seconds after that. The fixture starts a manager and empties
 * the recorder, then the tests open panels and move time forward. A report begins when the
 * component is enabled, carries on if the screen is closed, and ends early if it is destroyed.
 */
#include "engine/core/Time.h"
#include "game/analytics/ScreenEvents.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using game::ScenesName;
using game::ScreenEvents;

class ScreenEventsTest : public analyticstest::AnalyticsTest {
protected:
    ScreenEventsTest() {
        AddManager();
        // Start has to run before the recorder is cleared, otherwise its "initialize" record would
        // be counted among the events of the test.
        step();
        custom.recorder().Clear();
    }

    // A closed screen; the test opens it.
    engine::GameObject* Screen(ScenesName name) {
        auto* go = engine::GameObject::Create("Panel");
        // Inactive before the component is added, so the screen name is in place by the time the
        // component is first enabled.
        go->SetActive(false);
        go->AddComponent<ScreenEvents>()->ScreenName = name;
        return go;
    }

    // Screen names in order of arrival, repeats included; custom events with other names are
    // passed over.
    std::vector<std::string> ProgressionScreens() const {
        std::vector<std::string> out;
        for (const auto& e : CustomSent())
            if (e["name"] == "Progression")
                out.push_back(e["parameters"]["Screen"].get<std::string>());
        return out;
    }

    double now() const { return engine::Time::unscaledTime(); }
};

TEST_F(ScreenEventsTest, ProgressionAfterHalfASecondThenTheDesignEventThreeSecondsLater) {
    auto* panel = Screen(ScenesName::Pause);
    const double opened = now();
    panel->SetActive(true);

    // With frames of 0.02 s, 24 steps reach 0.48 s and two more reach 0.52 s, which brackets the
    // half second and gives the upper bound used below.
    step(24);
    EXPECT_TRUE(CustomSent().empty()) << "reported before 500 ms";
    step(2);
    ASSERT_EQ(ProgressionScreens(), std::vector<std::string>{"Pause"});
    const auto sent = custom.recorder().records().back();
    EXPECT_TRUE(sent.accepted());
    EXPECT_GE(sent.time - opened, 0.5 - 1e-6);
    EXPECT_LE(sent.time - opened, 0.52 + 1e-6);

    // Goes to one frame before the design event is due. With 0.52 s gone this advances 2.96 s, to
    // 3.48 s after opening, and the two steps that follow pass 3.5 s.
    advance(3.5 - 0.02 - (now() - opened));
    EXPECT_TRUE(DesignSent().empty()) << "design event before 3000 ms more";
    step(2);
    ASSERT_EQ(DesignSent(), std::vector<std::string>{"Screens:Pause"});
    const auto designed = design.recorder().records().back();
    EXPECT_TRUE(designed.accepted()) << designed.dropReason;
    EXPECT_GE(designed.time - opened, 3.5 - 1e-6);
    // The design event goes to its own recorder, and the progression is not sent a second time.
    EXPECT_EQ(custom.recorder().count(), 1u);
}

TEST_F(ScreenEventsTest, AScreenClosedBeforeTheFirstDelayIsStillReported) {
    auto* panel = Screen(ScenesName::FreeCoinsPanel);
    panel->SetActive(true);
    // Five frames are about 0.1 s, well inside the first delay.
    step(5);
    panel->SetActive(false);
    advance(4);
    EXPECT_EQ(ProgressionScreens(), std::vector<std::string>{"FreeCoinsPanel"});
    EXPECT_EQ(DesignSent(), std::vector<std::string>{"Screens:FreeCoinsPanel"});
}

TEST_F(ScreenEventsTest, EachOpeningReportsAgain) {
    auto* panel = Screen(ScenesName::Store);
    panel->SetActive(true);
    advance(1);
    panel->SetActive(false);
    // By now the first opening has sent its progression but not its design event. The reopening
    // and the re-enabling below each start a further report beside it, and none of them cancels
    // another, hence three of each.
    panel->SetActive(true);
    // A disabled component on an open screen reports as the screen's opening does.
    panel->GetComponent<ScreenEvents>()->SetEnabled(false);
    panel->GetComponent<ScreenEvents>()->SetEnabled(true);
    advance(4);
    EXPECT_EQ(ProgressionScreens(), (std::vector<std::string>{"Store", "Store", "Store"}));
    EXPECT_EQ(DesignSent(),
              (std::vector<std::string>{"Screens:Store", "Screens:Store", "Screens:Store"}));
}

TEST_F(ScreenEventsTest, WithoutAManagerOnlyTheDesignEventIsSent) {
    // The design service was initialised by the base fixture and not by the manager, so it keeps
    // working once the manager is gone.
    engine::Destroy(game::AnalyticsManager::Instance->gameObject());
    step();
    Screen(ScenesName::DeadPanel)->SetActive(true);
    advance(4);
    EXPECT_TRUE(CustomSent().empty());
    EXPECT_TRUE(log.Contains("TW >>AnalyticsManager missing: screen DeadPanel not reported"));
    EXPECT_EQ(DesignSent(), std::vector<std::string>{"Screens:DeadPanel"});
}

TEST_F(ScreenEventsTest, ADestroyedScreenStopsItsReport) {
    auto* panel = Screen(ScenesName::Exit);
    panel->SetActive(true);
    // Stops between the two delays: the progression is out, and the design event still waiting
    // must be dropped with the screen.
    advance(1);
    engine::Destroy(panel);
    advance(4);
    EXPECT_EQ(ProgressionScreens(), std::vector<std::string>{"Exit"});
    EXPECT_TRUE(DesignSent().empty());
}

}  // namespace
