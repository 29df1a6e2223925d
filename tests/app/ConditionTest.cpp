/*
 * Plays short scenarios on the fake game of RunnerFixture and checks how `expect` and `wait-until`
 * judge a condition and report it. Most conditions are rows of one table: the test joins the setup
 * lines and the condition into a scenario, plays it, and compares the exit code and a piece of the
 * timeline. The other tests cover conditions that cannot be judged, which end as bad input with a
 * message in `err`, and waits, which run frames until the condition holds or the time is up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RunnerFixture.h"

namespace apptest {
namespace {

struct Case {
    // May be empty or hold several lines joined with "\n".
    const char* setup;      // lines before the expectation
    const char* condition;  // after "expect "
    // Compared with the run's exit code as it is: 0 when the condition holds, 1 when it fails.
    int code;
    const char* observed;  // a fragment of the timeline; for failures, of what was observed
};

class Conditions : public ::testing::TestWithParam<Case> {};

TEST_P(Conditions, HoldOrFailWithWhatWasObserved) {
    GameState state;
    state.mode = "ThirdPerson";
    auto content = TestContent(state);
    const Case& c = GetParam();
    std::string text = std::string("load Test\n") + c.setup + "\nexpect " + c.condition + "\n";
    RunResult r = Play(content, text);
    EXPECT_EQ(r.code, c.code) << text << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find(c.observed), std::string::npos) << "wanted: " << c.observed << "\n"
                                                         << r.out;
    // The last newline is left out of the count because it ends the expectation's own line. With
    // an empty setup the text has three newlines, two are counted, and the line is 3.
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.end() - 1, '\n'));
    // A failure must also name the file, the line and the condition just as it was written.
    if (c.code == app::kExitFailed) {
        EXPECT_NE(r.out.find("t.scn:" + std::to_string(line) + ": expected " + c.condition),
                  std::string::npos)
            << r.out;
    }
}

// A row gets its own GameState, so a press in one row cannot show in another. "2 custom events"
// comes from the scene's setup, which sends "initialize" before the button sends "go". After
// `mark` earlier events and log lines no longer count, so the same tap then fails the condition.
// `animator World` finds the Animator on the Walker below it.
INSTANTIATE_TEST_SUITE_P(
    EachKind, Conditions,
    ::testing::Values(
        Case{"", "mode ThirdPerson", 0, "ok    t.scn:3  mode ThirdPerson"},
        Case{"tap HUD/Go", "mode ThirdPerson", 1, "observed CarDriving"},
        Case{"", "active HUD/Label", 0, "ok"},
        Case{"", "active HUD/Hidden/Inner", 1, "observed inactive (a parent is inactive)"},
        Case{"", "inactive HUD/Hidden", 0, "ok"},
        Case{"tap HUD/Show", "inactive HUD/Hidden", 1, "observed active"},
        Case{"", "text HUD/Label == \"idle\"", 0, "ok"},
        Case{"tap HUD/Go", "text HUD/Label == \"idle\"", 1, "observed \"pressed\""},
        Case{"", "text HUD/Label != \"pressed\"", 0, "ok"},
        Case{"pref int Level 4", "pref Level >= 4", 0, "ok"},
        Case{"pref int Level 4", "pref Level < 4", 1, "observed 4"},
        Case{"pref float Volume 0.3", "pref Volume == 0.3", 0, "ok"},
        Case{"pref string Name \"Ana Lu\"", "pref Name == \"Ana Lu\"", 0, "ok"},
        Case{"pref string Name Ana", "pref Name == 3", 1, "observed \"Ana\""},
        Case{"pref int Level 4", "pref Level == \"four\"", 1, "observed 4 (an int)"},
        Case{"", "pref Missing == 1", 1, "observed no such key"},
        Case{"", "pref Missing != 1", 0, "ok"}, Case{"tap HUD/Go", "pref Presses == 1", 0, "ok"},
        Case{"tap HUD/Go", "event custom go level=3", 0, "ok"},
        Case{"tap HUD/Go", "event custom go level=4", 1,
             "no match among 2 custom events: \"initialize\", \"go\""},
        Case{"tap HUD/Go", "event ga Button:Go", 0, "ok"},
        Case{"tap HUD/Go", "event firebase go_pressed count=1", 0, "ok"},
        Case{"tap HUD/Go\nmark", "event custom go", 1, "observed no custom events since the mark"},
        Case{"", "no-event custom go", 0, "ok"},
        Case{"tap HUD/Go", "no-event custom go", 1, "observed 1 matching, the first {"},
        Case{"tap HUD/Bad", "event firebase ga_reserved", 1, "no match"},
        Case{"tap HUD/Bad", "event firebase ga_reserved accepted=false", 0, "(dropped: "},
        Case{"tap HUD/Go", "log \"go pressed\"", 0, "ok"},
        Case{"tap HUD/Go\nmark", "log \"go pressed\"", 1, "observed no log lines since the mark"},
        Case{"", "scene Test", 0, "ok"}, Case{"", "scene Other", 1, "observed Test"},
        Case{"", "height World/Target < 0.5", 0, "ok"},
        Case{"", "height World/Target >= 1", 1, "observed 0 m"},
        Case{"", "distance World/Walker World/Target == 10", 0, "ok"},
        Case{"", "distance World/Target World/Walker < 5", 1, "observed 10 m"},
        Case{"", "animator World Speed == 1.5", 0, "ok"},
        Case{"", "animator World/Walker Speed > 2", 1, "observed 1.5"},
        Case{"", "animator World/Walker Jump == false", 0, "ok"},
        Case{"", "skybox TestSky", 0, "ok"}, Case{"", "skybox Rain", 1, "observed TestSky"},
        Case{"", "speed >= 40", 1, "observed no vehicle driven"}));

// A missing Animator or parameter leaves nothing to compare, so the run ends as bad input and not
// as a failed expectation. The Walker's controller has just Speed and Jump.
TEST(AnimatorConditions, NameTheMissingAnimatorOrParameter) {
    GameState state;
    state.mode = "ThirdPerson";
    auto content = TestContent(state);
    RunResult r = Play(content, "load Test\nexpect animator HUD Speed == 1\n");
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_NE(r.err.find("\"HUD\" has no Animator"), std::string::npos) << r.err;
    r = Play(content, "load Test\nexpect animator World/Walker Pace == 1\n");
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_NE(r.err.find("has no parameter \"Pace\""), std::string::npos) << r.err;
}

TEST(ConditionsNeedingTheGame, AreScenarioErrorsWhenItIsMissing) {
    GameState state;  // no mode: no game manager in the scene
    auto content = TestContent(state);
    RunResult r = Play(content, "load Test\nexpect mode ThirdPerson\n");
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_NE(r.err.find("t.scn:2: mode needs a game manager in the scene"), std::string::npos)
        << r.err;

    // The content refers to `state`, so the next play sees the mode without the content being
    // built again.
    state.mode = "ThirdPerson";
    r = Play(content, "load Test\nexpect mode Flying\n");
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_NE(r.err.find("\"Flying\" is not a player mode (ThirdPerson, CarDriving)"),
              std::string::npos)
        << r.err;

    // HUD/Hidden is inactive but still found; what is reported is the missing Text.
    r = Play(content, "load Test\nexpect text HUD/Hidden == \"x\"\n");
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_NE(r.err.find("\"HUD/Hidden\" has no Text"), std::string::npos) << r.err;
}

TEST(WaitUntil, RunsFramesUntilTheConditionHoldsOrStopsTheScenario) {
    GameState state;
    auto content = TestContent(state);
    // No scene was loaded, so the current one stays Untitled and the wait runs out its full
    // second.
    RunResult r = Play(content, "wait-until scene Test timeout 1\n");
    EXPECT_EQ(r.code, app::kExitFailed);
    EXPECT_NE(r.out.find("t.scn:1: wait-until scene Test: not true after 1 s; observed Untitled"),
              std::string::npos)
        << r.out;

    // A stopped scenario runs nothing after the failing line.
    r = Play(content, "load Test\nwait-until scene Other timeout 0.5\nexpect scene Test\n");
    EXPECT_EQ(r.code, app::kExitFailed);
    // The wait that ran out counts as the one failure. The last line would have held, so 0 held
    // shows that it did not run.
    EXPECT_NE(r.out.find("expectations 0 held, 1 failed"), std::string::npos) << r.out;

    // An object may appear while waiting; one that never does is a bad path after all.
    r = Play(content, "load Test\nwait-until active World/Late timeout 2\n");
    EXPECT_EQ(r.code, app::kExitOk) << r.out << r.err;
    // The spawner adds the object in the first frame at which half a second has passed. The
    // fragment stops at 0.5 so that further digits may follow.
    EXPECT_NE(r.out.find("wait-until active World/Late: held after 0.5"), std::string::npos)
        << r.out;
    r = Play(content, "load Test\nwait-until active World/Lost timeout 1\n");
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_NE(r.err.find("t.scn:2: no object at \"World/Lost\"; the closest path is"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace apptest
