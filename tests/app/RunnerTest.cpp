#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "RunnerFixture.h"
#include "app/ScenarioParser.h"
#include "engine/app/ApplicationState.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefsFormat.h"
#include "engine/store/SettingsStore.h"
#include "sdk/core/SdkHost.h"

namespace apptest {
namespace {

bool Has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST(Paths, ANameThatNamesNothingIsAScenarioErrorNamingTheClosestPath) {
    GameState state;
    auto content = TestContent(state);
    struct PathCase {
        const char* line;
        const char* closest;
    };
    // The names are wrong in different ways: one wrong letter, different case with a letter
    // missing, and two letters swapped. The last line of the scenario would hold, so its absence
    // from the output shows that the run stopped.
    for (PathCase c : {PathCase{"tap HUD/Gp", "\"HUD/Go\""},
                       PathCase{"expect active Hud/Hidden/Iner", "\"HUD/Hidden/Inner\""},
                       PathCase{"walk-to World/Targte", "\"World/Target\""}}) {
        RunResult r = Play(content, std::string("load Test\n") + c.line + "\nexpect scene Test\n");
        EXPECT_EQ(r.code, app::kExitBadInput) << c.line;
        EXPECT_TRUE(Has(r.err, "t.scn:2: no object at")) << r.err;
        EXPECT_TRUE(Has(r.err, std::string("the closest path is ") + c.closest)) << r.err;
        EXPECT_FALSE(Has(r.out, "ok    t.scn:3")) << "the scenario stops at a bad line";
    }
    // No scene is loaded, so there is no closest path to offer and the message says so instead.
    RunResult empty = Play(content, "tap HUD\n");
    EXPECT_EQ(empty.code, app::kExitBadInput);
    EXPECT_TRUE(Has(empty.err, "the scene is empty")) << empty.err;
}

TEST(Paths, ReachInactiveObjectsAndTakeALeadingSlash) {
    GameState state;
    auto content = TestContent(state);
    // `expect inactive` could not hold for anything if the lookup passed over inactive objects, so
    // Inner must be found below the inactive Hidden.
    RunResult r = Play(
        content, "load Test\nexpect inactive /HUD/Hidden/Inner\nexpect active /World/Target\n");
    EXPECT_EQ(r.code, app::kExitOk) << r.out << r.err;
}

TEST(ExitCodes, ZeroOneAndTwo) {
    GameState state;
    auto content = TestContent(state);
    EXPECT_EQ(Play(content, "load Test\nexpect scene Test\n").code, app::kExitOk);

    // A failed expectation lets the scenario go on.
    RunResult failed = Play(content, "load Test\nexpect scene Other\nexpect scene Test\n");
    EXPECT_EQ(failed.code, app::kExitFailed);
    EXPECT_TRUE(Has(failed.out, "expectations 1 held, 1 failed")) << failed.out;
    EXPECT_TRUE(Has(failed.out, "failed: t.scn:2: expected scene Other; observed Test"))
        << failed.out;

    // A bad line anywhere runs nothing.
    RunResult bad = Play(content, "load Test\nexpect scene Test\nwait forever\nexpect bogus\n");
    EXPECT_EQ(bad.code, app::kExitBadInput);
    EXPECT_TRUE(Has(bad.err, "t.scn:3: wait: \"forever\" is not a number of seconds")) << bad.err;
    // Both bad lines are reported together, as parsing goes on past the first one. The empty
    // output shows that the good lines before them did not run either.
    EXPECT_TRUE(Has(bad.err, "t.scn:4: unknown condition \"bogus\"")) << bad.err;
    EXPECT_TRUE(bad.out.empty()) << bad.out;

    RunResult unknownScene = Play(content, "load Nowhere\n");
    EXPECT_EQ(unknownScene.code, app::kExitBadInput);
    EXPECT_TRUE(
        Has(unknownScene.err, "t.scn:1: load: no scene \"Nowhere\"; scenes: Test (0), Other (1)"))
        << unknownScene.err;
    // A scene can be named by its number too; 1 is Other.
    EXPECT_EQ(Play(content, "load 1\nexpect scene Other\n").code, app::kExitOk);

    app::RunOptions limited = InMemory();
    limited.maxSeconds = 1;
    RunResult overrun = Play(content, "load Test\nwait 5\nexpect scene Test\n", limited);
    EXPECT_EQ(overrun.code, app::kExitFailed);
    EXPECT_TRUE(Has(overrun.out, "t.scn:2: the run reached --max-seconds 1")) << overrun.out;
}

TEST(ExitCodes, AFailedSaveIsReportedAndExitsThree) {
    GameState state;
    auto content = TestContent(state);
    const std::string dir = TempPath("newer-save");
    std::filesystem::create_directories(dir);
    // A save from a newer build: the store keeps it and refuses to write over it.
    const std::string body = "citydrive-prefs 9\ngeneration 1\n";
    // Sixteen hex digits and the terminating zero.
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx",
                  static_cast<unsigned long long>(engine::PrefsFormat::Checksum(body)));
    // The checksum has to match the body. Otherwise the file would count as damaged, and the test
    // would no longer be about the newer format number.
    std::ofstream(dir + "/settings.prefs") << body << "checksum " << sum << "\n";
    app::RunOptions options;
    options.save = app::RunOptions::Save::Directory;
    options.saveDirectory = dir;
    RunResult r = Play(content, "load Test\npref int Level 9\nwait 3\nexpect scene Test\n", options);
    // The expectation in the scenario holds, so this exit code comes from the save alone.
    EXPECT_EQ(r.code, app::kExitSaveFailed) << r.out << r.err;
    EXPECT_TRUE(Has(r.err, "citydrive: cannot save progress: settings file")) << r.err;
    EXPECT_TRUE(Has(r.out, "save FAILED: settings file")) << r.out;
    EXPECT_TRUE(Has(r.out, "progress not saved")) << r.out;
    std::filesystem::remove_all(dir);

    // A lost trace is no success either.
    app::RunOptions traced = InMemory();
    // On Linux this device can be opened, but writing to it fails as if the disk were full. The
    // failure therefore shows up while the trace is written and has its own exit code, unlike a
    // path that cannot be opened at all.
    traced.tracePath = "/dev/full";
    RunResult full = Play(content, "load Test\nwait 1\n", traced);
    EXPECT_EQ(full.code, app::kExitTraceFailed) << full.out << full.err;
    EXPECT_TRUE(Has(full.err, "cannot write the trace file \"/dev/full\"")) << full.err;
}

// The paths here exist, so these are failures of the play and not bad input: a player could not
// have pressed these things either. Such a failure stops the scenario, where a failed `expect`
// would let it go on.
TEST(Taps, FailAndStopWhenTheButtonCannotBeOperated) {
    GameState state;
    auto content = TestContent(state);
    RunResult locked = Play(content, "load Test\ntap HUD/Locked\nexpect scene Test\n");
    EXPECT_EQ(locked.code, app::kExitFailed);
    EXPECT_TRUE(Has(locked.out, "t.scn:2: tap HUD/Locked: it is not interactable (locked)"))
        << locked.out;
    // The line after the tap would have held, so 0 held shows that it was not reached.
    EXPECT_TRUE(Has(locked.out, "expectations 0 held")) << locked.out;

    RunResult hidden = Play(content, "load Test\ntap HUD/Hidden/Inner\n");
    EXPECT_EQ(hidden.code, app::kExitFailed);
    EXPECT_TRUE(Has(hidden.out, "tap HUD/Hidden/Inner: it is hidden (a parent is inactive)")) << hidden.out;

    // The label is active and visible, but it has no component that takes a press.
    RunResult nothing = Play(content, "load Test\ntap HUD/Label\n");
    EXPECT_EQ(nothing.code, app::kExitFailed);
    EXPECT_TRUE(Has(nothing.out, "tap HUD/Label: nothing there takes it")) << nothing.out;
}

// Drives one runner line by line, to look at the engine in between.
class RunnerSession : public ::testing::Test {
protected:
    void SetUp() override {
        content_ = TestContent(state_);
        runner_ = std::make_unique<app::Runner>(content_, InMemory(), out_, err_);
        // A failure here keeps the test's body from running, so the tests can use runner_ without
        // checking it.
        ASSERT_TRUE(runner_->Start());
        Do("load Test");
    }
    app::Runner::Outcome Do(const std::string& line) {
        auto parsed = app::ScenarioParser::ParseLine(line, ++line_);
        EXPECT_TRUE(parsed.command) << line << ": " << parsed.error.value_or("");
        return runner_->Execute(*parsed.command, "s.scn");
    }
    // The order of the members matters. They are destroyed from the last to the first, so the
    // runner goes before the streams, the content and the state it was built on.
    GameState state_;
    content::GameContent content_;
    std::ostringstream out_, err_;
    std::unique_ptr<app::Runner> runner_;
    int line_ = 0;
};

TEST_F(RunnerSession, InputReachesTheGame) {
    auto& input = runner_->engine().Service<engine::InputState>();
    Do("key down space");
    // The key is looked at after a frame has run, while the axis further down is read straight
    // after its command.
    Do("wait-frames 1");
    EXPECT_TRUE(input.GetKey(engine::KeyCode::Space));
    Do("key up space");
    Do("wait-frames 1");
    EXPECT_FALSE(input.GetKey(engine::KeyCode::Space));
    Do("axis Horizontal 0.5");
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    // Clearing takes the scenario's value away, and the axis reads 0 again.
    Do("axis Horizontal clear");
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.f);
    Do("axis Horizontal 1e308");  // would carry an infinity into every position
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.f);
    // Values are held to the range from -1 to 1, so -7 reads as -1 just as the huge value above
    // reads as 1.
    Do("axis Vertical -7");
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1.f);
    Do("axis Vertical clear");
    Do("axis Horizontal clear");

    EXPECT_EQ(Do("press HUD/Hold"), app::Runner::Outcome::Done);
    // The finger stays down after the command is done; it takes `release` to let go.
    EXPECT_TRUE(state_.held);
    EXPECT_EQ(Do("release HUD/Hold"), app::Runner::Outcome::Done);
    EXPECT_FALSE(state_.held);
}

// Each held button is its own finger: letting go of one, or tapping elsewhere, leaves the
// other held.
TEST_F(RunnerSession, HeldButtonsAreSeparateFingers) {
    EXPECT_EQ(Do("press HUD/Hold"), app::Runner::Outcome::Done);
    EXPECT_EQ(Do("press HUD/Hold2"), app::Runner::Outcome::Done);
    EXPECT_EQ(Do("release HUD/Hold"), app::Runner::Outcome::Done);
    EXPECT_FALSE(state_.held);
    EXPECT_TRUE(state_.held2) << "the second finger is still down";
    EXPECT_EQ(Do("tap HUD/Go"), app::Runner::Outcome::Done);
    EXPECT_TRUE(state_.held2) << "a tap is a finger of its own";
    // Hold goes down again as the newer finger. Letting go of Hold2, the older one, must not touch
    // it.
    EXPECT_EQ(Do("press HUD/Hold"), app::Runner::Outcome::Done);
    EXPECT_EQ(Do("release HUD/Hold2"), app::Runner::Outcome::Done);
    EXPECT_TRUE(state_.held);
    EXPECT_FALSE(state_.held2);
    // A second press on the same button is refused and leaves the first finger as it was, so a
    // single release afterwards is enough.
    EXPECT_NE(Do("press HUD/Hold"), app::Runner::Outcome::Done) << "held already";
    EXPECT_NE(out_.str().find("press HUD/Hold: it is held already"), std::string::npos) << out_.str();
    EXPECT_TRUE(state_.held);
    EXPECT_EQ(Do("release HUD/Hold"), app::Runner::Outcome::Done);
    EXPECT_FALSE(state_.held);
}

TEST_F(RunnerSession, WorldCommandsReachTheDeviceAndTheSdk) {
    // Switching the network has to reach two places: the SDK host, which the ad and analytics
    // services run on, and the device state that the game itself can ask.
    auto& device = runner_->engine().Service<engine::ApplicationState>();
    Do("network off");
    EXPECT_FALSE(sdk::SdkHost::Of(runner_->engine())->networkAvailable());
    EXPECT_EQ(device.internetReachability, engine::NetworkReachability::NotReachable);
    Do("network on");
    EXPECT_TRUE(sdk::SdkHost::Of(runner_->engine())->networkAvailable());

    Do("pause");
    EXPECT_TRUE(runner_->engine().paused());
    // Counted by the scene's PauseListener, so the pause has reached the components and not just
    // the engine's own flag.
    EXPECT_EQ(state_.pauses, 1);
    Do("resume");
    EXPECT_FALSE(runner_->engine().paused());

    Do("wait 1");
    // Loading the scene took one frame and the commands since then took none. With the 60 frames
    // of the wait the clock stands at 61/60 s.
    EXPECT_NEAR(engine::TicksToSeconds(runner_->engine().time().unscaled), 1.0 + 1.0 / 60, 1e-6);
    Do("pref int Level 3");
    EXPECT_EQ(runner_->engine().prefs().GetInt("Level"), 3);
}

TEST(Steering, WalkToMovesTheWalkerUntilWithinTheRadius) {
    GameState state;
    auto content = TestContent(state);
    // The walker starts 10 m away and covers 0.1 m a frame, well inside the default timeout.
    RunResult r = Play(content, "load Test\nwalk-to World/Target radius 1\n");
    EXPECT_EQ(r.code, app::kExitOk) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "walk-to World/Target: within ")) << r.out;

    // The scene is built again by the next `load`, so the walker starts from the origin once more.
    // At 1 m/s it covers about 2 of the 10 m in two seconds and is still outside the radius of 2
    // that applies when none is given.
    state.walkSpeed = 1;
    RunResult slow =
        Play(content, "load Test\nwalk-to World/Target timeout 2\nexpect scene Test\n");
    EXPECT_EQ(slow.code, app::kExitFailed);
    EXPECT_TRUE(Has(slow.out, "t.scn:2: walk-to World/Target: still ")) << slow.out;
    EXPECT_TRUE(Has(slow.out, " m away after 2 s (radius 2)")) << slow.out;
    EXPECT_TRUE(Has(slow.out, "expectations 0 held")) << "a failed walk stops the scenario";
}

TEST(Steering, DriveToBrakesToAStopInTheRadiusUnlessDrivingThrough) {
    GameState state;
    state.hasVehicle = true;
    auto content = TestContent(state);
    // 6 m/s and 0.25 off per braking frame: 23 frames of braking after the radius.
    RunResult r = Play(content, "load Test\ndrive-to World/Target radius 3\n");
    EXPECT_EQ(r.code, app::kExitOk) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "drive-to World/Target: within ")) << r.out;
    // 23 frames at 1/60 s are 0.383 s. The car rolls 1.15 m in that time, so braking that starts
    // about 3 m out ends still inside the radius.
    EXPECT_TRUE(Has(r.out, " m away after 0.383 s of braking")) << r.out;
    EXPECT_EQ(state.brakeFrames, 23);
    // An exact comparison works because 0.25 and its multiples have no rounding error in a float,
    // and the speed is cut off at 0.
    EXPECT_EQ(state.speed, 0);
    EXPECT_EQ(state.stops, 1) << "every control let go at the end";

    // Assigned in place because the content refers to this very object. This also sets the
    // counters of braking frames and stops back to 0.
    state = GameState{};
    state.hasVehicle = true;
    // `through` passes the target without braking or letting go, and the next drive takes over the
    // moving car and turns it back towards the walker at the origin.
    RunResult through = Play(content,
                             "load Test\ndrive-to World/Target radius 3 through\n"
                             "drive-to World/Walker radius 1\n");
    EXPECT_EQ(through.code, app::kExitOk) << through.out << through.err;
    EXPECT_TRUE(Has(through.out, "drive-to World/Target: through at ")) << through.out;
    EXPECT_TRUE(Has(through.out, "drive-to World/Walker: within ")) << through.out;
    EXPECT_EQ(state.stops, 1) << "only the last drive-to stops";

    state = GameState{};
    state.hasVehicle = true;
    // At 1 m/s the car gets about 2 m along the 10 m before the time is up.
    state.driveSpeed = 1;
    RunResult slow = Play(content, "load Test\ndrive-to World/Target timeout 2\nexpect scene Test\n");
    EXPECT_EQ(slow.code, app::kExitFailed);
    EXPECT_TRUE(Has(slow.out, "t.scn:2: drive-to World/Target: still ")) << slow.out;
    EXPECT_EQ(state.stops, 1) << "a failed drive lets go too";
}

// The fake game has neither a walker nor a vehicle here. The scenario asks for something the game
// does not have, so it is bad input and not a failed drive or walk.
TEST(Steering, WithoutTheGamePiecesIsAScenarioError) {
    GameState state;
    state.hasWalker = false;
    auto content = TestContent(state);
    RunResult walk = Play(content, "load Test\nwalk-to World/Target\n");
    EXPECT_EQ(walk.code, app::kExitBadInput);
    EXPECT_TRUE(Has(walk.err, "t.scn:2: walk-to needs a walking character in the scene"))
        << walk.err;
    RunResult drive = Play(content, "load Test\ndrive-to World/Target\n");
    EXPECT_EQ(drive.code, app::kExitBadInput);
    EXPECT_TRUE(Has(drive.err, "drive-to needs a car, boat or motorbike that the player drives"))
        << drive.err;

    // With no probe at all, asking for the mode is still answered as bad input.
    auto bare = TestContent(state, /*withProbe=*/false);
    RunResult noProbe = Play(bare, "load Test\nexpect mode ThirdPerson\n");
    EXPECT_EQ(noProbe.code, app::kExitBadInput);
}

TEST(Timeline, ShowsScenesModesPanelsCoinsEventsAndASummary) {
    GameState state;
    state.mode = "ThirdPerson";
    // With a starting value the press of Go takes the coins from 0 to 10, which the timeline has
    // to show as a change.
    state.coins = 0;
    auto content = TestContent(state);
    RunResult r =
        Play(content, "load Test\ntap HUD/Go\ntap HUD/Show\nwait 0.5\nexpect scene Test\n");
    ASSERT_EQ(r.code, app::kExitOk) << r.out << r.err;
    // The summary counts two custom events for one press, as the scene's setup sends "initialize"
    // first. Firebase has just the button's event.
    for (const char* line :
         {"scene Test loaded", "mode ThirdPerson -> CarDriving", "coins 0 -> 10",
          "panel HUD/Hidden shown", "event custom \"go\" {\"level\":\"3\"}",
          "event ga design \"Button:Go\"", "event firebase \"go_pressed\" {\"count\":1}",
          "> tap HUD/Go", "ok    t.scn:5  scene Test",
          "summary: events custom 2, ga 2, firebase 1; coins 10; missions passed 0; ads shown 0",
          "summary: expectations 1 held, 0 failed; ok"})
        EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;

    app::RunOptions quiet = InMemory();
    // Quiet leaves out the running timeline but keeps failures and the summary, so a quiet run
    // still explains its exit code.
    quiet.quiet = true;
    RunResult q = Play(content, "load Test\nexpect scene Other\n", quiet);
    EXPECT_FALSE(Has(q.out, "scene Test loaded")) << q.out;
    EXPECT_TRUE(Has(q.out, "FAIL  t.scn:2")) << q.out;
    EXPECT_TRUE(Has(q.out, "summary:")) << q.out;
}

TEST(Trace, HoldsEveryKindOfEntryWithTimeAndFrame) {
    GameState state;
    state.mode = "ThirdPerson";
    auto content = TestContent(state);
    app::RunOptions options = InMemory();
    options.tracePath = TempPath("trace.jsonl");
    // The five seconds after tapping Ad leave time for the load to answer and for the viewer to
    // open and close the ad before the run ends.
    RunResult r = Play(
        content, "load Test\ntap HUD/Go\nwait 0.1\nexpect log \"go pressed\"\ntap HUD/Ad\nwait 5\n",
        options);
    ASSERT_EQ(r.code, app::kExitOk) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "ad interstitial shown")) << r.out;
    EXPECT_TRUE(Has(r.out, "ad interstitial closed")) << "the viewer's steps are in the timeline";
    EXPECT_FALSE(Has(r.out, "inter-unit")) << "ad units are never written out";
    EXPECT_FALSE(Has(r.out, "ad interstitial load")) << "requests stay out of the timeline";
    EXPECT_TRUE(Has(r.out, "; ads shown 1")) << r.out;
    std::ifstream in(options.tracePath);
    std::set<std::string> kinds;
    std::vector<std::string> adCalls;
    std::string line;
    double lastTime = 0, tapped = 0, shown = 0;
    while (std::getline(in, line)) {
        // A line is a JSON object of its own; one that does not parse throws and fails the test.
        auto j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("t") && j.contains("frame")) << line;
        // The fragment matches both units of the scene, "inter-unit" and "banner-unit".
        EXPECT_EQ(line.find("-unit"), std::string::npos) << "ad units stay out: " << line;
        // Entries in the same frame share a time, so equal times are fine but going back is not.
        EXPECT_GE(j["t"].get<double>(), lastTime) << line;
        lastTime = j["t"].get<double>();
        kinds.insert(j["kind"].get<std::string>());
        if (j["kind"] == "log" && j["text"] == "go pressed") {
            // `load Test` takes one frame and the tap comes right after it, so the log line
            // belongs to frame 1.
            EXPECT_EQ(j["frame"], 1) << line;
        }
        // The time of the tap and the time of the show are kept to compare them below.
        if (j["kind"] == "command" && j["text"] == "tap HUD/Ad") tapped = j["t"];
        if (j["kind"] == "ad") {
            adCalls.push_back(j["call"].get<std::string>() + " " + j["format"].get<std::string>());
            if (j["call"] == "shown") shown = j["t"];
        }
    }
    // Every call and answer in order: the request when tapped, the answer after the load
    // latency, the show the answer asked for and what the viewer then did.
    EXPECT_EQ(adCalls, (std::vector<std::string>{
                           "load interstitial", "load banner", "hide banner", "loaded interstitial",
                           "loaded banner", "show interstitial", "shown interstitial",
                           "opened interstitial", "impression interstitial", "paid interstitial",
                           "closed interstitial"}));
    // Strictly later, because the load answers after some time and the show waits for that answer.
    EXPECT_GT(shown, tapped);
    for (const char* kind :
         {"start", "command", "scene", "log", "event", "mode", "expect", "ad", "summary"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    std::filesystem::remove(options.tracePath);

    app::RunOptions unwritable = InMemory();
    // The directory does not exist, so the file cannot be opened. That is known before anything is
    // played and is therefore bad input, not a trace lost on the way.
    unwritable.tracePath = "/nonexistent-dir/trace.jsonl";
    RunResult bad = Play(content, "load Test\n", unwritable);
    EXPECT_EQ(bad.code, app::kExitBadInput);
    EXPECT_TRUE(Has(bad.err, "cannot write the trace file")) << bad.err;
}

TEST(Profile, ReportsFrameCostAndSpeed) {
    GameState state;
    auto content = TestContent(state);
    app::RunOptions options = InMemory();
    options.profile = true;
    RunResult r = Play(content, "load Test\nwait 1\n", options);
    ASSERT_EQ(r.code, app::kExitOk);
    // One frame for loading and 60 for the second of waiting.
    EXPECT_TRUE(Has(r.out, "profile: 61 frames; frame cost p50 ")) << r.out;
    EXPECT_TRUE(Has(r.out, "heap allocations per frame n/a")) << r.out;
    EXPECT_TRUE(Has(r.out, "simulated seconds per wall second")) << r.out;
    EXPECT_TRUE(Has(r.out, "physics share n/a")) << "the test scene has no physics world";

    // With bodies in the scene the share is the physics steps' time over the frames' cost.
    auto physical = TestContent(state);
    // Number 2, as the content already has Test as 0 and Other as 1. A body and a collider are
    // enough to give the scene a physics world.
    physical.scenes.push_back({"Falling", 2, [] {
                                   auto* box = engine::GameObject::Create("Box");
                                   box->AddComponent<engine::Rigidbody>();
                                   box->AddComponent<engine::BoxCollider>();
                               }});
    RunResult p = Play(physical, "load Falling\nwait 1\n", options);
    ASSERT_EQ(p.code, app::kExitOk);
    EXPECT_TRUE(Has(p.out, "profile: physics share ")) << p.out;
    EXPECT_FALSE(Has(p.out, "physics share n/a")) << p.out;

    app::FrameProfile profile;
    // The third argument is the time of the physics steps; a frame given without it had no physics
    // world.
    profile.AddFrame(0.010, std::nullopt);
    EXPECT_FALSE(profile.physicsShare()) << "no frame had a world";
    profile.AddFrame(0.010, std::nullopt, 0.004);
    profile.AddFrame(0.020, std::nullopt, 0.005);
    // The first frame had no world, yet its cost still counts: (0.004 + 0.005) over (0.010 + 0.010
    // + 0.020) is 0.225.
    EXPECT_DOUBLE_EQ(*profile.physicsShare(), 0.009 / 0.040);
}

TEST(Shell, RunsEachLineAsItComesAndGoesOnPastBadOnes) {
    GameState state;
    auto content = TestContent(state);
    std::istringstream in("load Test\nbogus\nexpect scene Test\nquit\nexpect scene Other\n");
    std::ostringstream out, err;
    int code = app::RunShell(content, in, InMemory(), out, err);
    EXPECT_EQ(code, app::kExitBadInput);
    EXPECT_TRUE(Has(err.str(), "<stdin>:2: unknown command \"bogus\"")) << err.str();
    EXPECT_TRUE(Has(out.str(), "ok    <stdin>:3  scene Test")) << out.str();
    EXPECT_FALSE(Has(out.str(), "scene Other")) << "nothing runs after quit";
}

TEST(CommandLine, ExitCodesAndHelp) {
    GameState state;
    auto content = TestContent(state);
    // Played when `run` is given no scenario file, as in the last call of this test.
    content.defaultScenario = "load Test\nexpect scene Test\n";
    // Calls the program's entry point in-process with an empty standard input. The program name is
    // put in front here, so the calls list just what a user would type after it. `output` and
    // `errors` are overwritten by each call that passes them.
    auto main = [&](std::vector<const char*> args, std::string* output = nullptr,
                    std::string* errors = nullptr) {
        args.insert(args.begin(), "citydrive");
        std::istringstream in;
        std::ostringstream out, err;
        int code = app::Main(static_cast<int>(args.size()), args.data(), content, in, out, err);
        if (output) *output = out.str();
        if (errors) *errors = err.str();
        return code;
    };
    std::string out, err;
    EXPECT_EQ(main({"--help"}, &out), 0);
    EXPECT_TRUE(Has(out, "run")) << out;
    EXPECT_TRUE(Has(out, "SCENARIOS")) << out;
    EXPECT_EQ(main({"run", "--help"}, &out), 0);
    EXPECT_TRUE(Has(out, "--max-seconds")) << out;
    EXPECT_TRUE(Has(out, "wait-until CONDITION")) << out;

    EXPECT_EQ(main({}), app::kExitBadInput);
    EXPECT_EQ(main({"fly"}), app::kExitBadInput);
    EXPECT_EQ(main({"run", "--bogus"}), app::kExitBadInput);
    EXPECT_EQ(main({"run", "--dt", "fast"}), app::kExitBadInput);
    EXPECT_EQ(main({"run", "--dt", "0"}, nullptr, &err), app::kExitBadInput);
    EXPECT_TRUE(Has(err, "--dt must be above 0")) << err;
    // A save cannot be both fresh and kept in a given directory, so the two options exclude each
    // other.
    EXPECT_EQ(main({"run", "--fresh", "--save-dir", "x"}), app::kExitBadInput);
    EXPECT_EQ(main({"run", "--save-dir", ""}, nullptr, &err), app::kExitBadInput);
    EXPECT_TRUE(Has(err, "--save-dir needs a directory")) << err;
    // A negative number, an exponent, 2 to the 64th (one more than a 64-bit seed can hold), a plus
    // sign and a trailing letter. Parsing that stops at the first odd character or wraps around
    // would let some of these through.
    for (const char* seed : {"-1", "1e23", "18446744073709551616", "+3", "7x"}) {
        EXPECT_EQ(main({"run", "--seed", seed}, nullptr, &err), app::kExitBadInput) << seed;
        EXPECT_TRUE(Has(err, "--seed must be a whole number")) << err;
    }
    EXPECT_EQ(main({"run", "--max-seconds", "1e300"}, nullptr, &err), app::kExitBadInput);
    EXPECT_TRUE(Has(err, "--max-seconds must be above 0 and at most 1e9")) << err;
    EXPECT_EQ(main({"run", "/nonexistent/s.scn"}, nullptr, &err), app::kExitBadInput);
    EXPECT_TRUE(Has(err, "cannot read the scenario")) << err;
    // A directory exists but cannot be read as a scenario.
    EXPECT_EQ(main({"run", ::testing::TempDir().c_str()}), app::kExitBadInput);
    EXPECT_EQ(main({"run", "--ads-config", "/nonexistent/ads.json"}), app::kExitBadInput);

    EXPECT_EQ(main({"run", "--fresh", "--seed", "7"}, &out), app::kExitOk) << out;
    EXPECT_TRUE(Has(out, "start: seed 7")) << out;
    // The name in front of the line number is that of the built-in scenario.
    EXPECT_TRUE(Has(out, "ok    default.scn:2  scene Test")) << out;
}

// The two runs share nothing but the directory, so the second can see Level 9 only if the first
// has written it there.
TEST(CommandLine, SaveDirectoryKeepsTheSaveBetweenRuns) {
    GameState state;
    auto content = TestContent(state);
    const std::string dir = TempPath("save");
    const std::string first = TempPath("first.scn"), second = TempPath("second.scn");
    // The scenario ends right after setting the value, with no wait that would give a later save a
    // chance, so it has to be on disk when the run is over.
    std::ofstream(first) << "load Test\npref int Level 9\n";
    std::ofstream(second) << "load Test\nexpect pref Level == 9\n";
    auto run = [&](const std::string& scenario) {
        std::vector<const char*> args{"citydrive",  "run",       scenario.c_str(),
                                      "--save-dir", dir.c_str(), "--quiet"};
        std::istringstream in;
        std::ostringstream out, err;
        int code = app::Main(static_cast<int>(args.size()), args.data(), content, in, out, err);
        return RunResult{code, out.str(), err.str()};
    };
    ASSERT_EQ(run(first).code, app::kExitOk);
    RunResult again = run(second);
    EXPECT_EQ(again.code, app::kExitOk) << again.out << again.err;
    std::filesystem::remove_all(dir);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(CommandLine, FreshSaveStartsEmptyAndIsRemoved) {
    GameState state;
    auto content = TestContent(state);
    app::RunOptions options;
    options.save = app::RunOptions::Save::Fresh;
    std::ostringstream out, err;
    std::string directory;
    {
        app::Runner runner(content, options, out, err);
        ASSERT_TRUE(runner.Start());
        directory = runner.saveDirectory();
        EXPECT_TRUE(std::filesystem::is_directory(directory));
        // Nothing may come from an earlier save, so the prefs are empty before the first value is
        // set.
        EXPECT_EQ(runner.engine().prefs().count(), 0u);
        runner.engine().prefs().SetInt("Level", 1);
        runner.Finish();
    }
    EXPECT_FALSE(std::filesystem::exists(directory));
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST(Restart, ASecondRunKeepsTheSaveAndStartsItsClockAgain) {
    apptest::GameState state;
    auto content = apptest::TestContent(state);
    app::RunOptions options = apptest::InMemory();
    options.save = app::RunOptions::Save::Directory;
    options.saveDirectory = apptest::TempPath("restart");
    // `restart` leaves no scene loaded, so the last expectation is there to fail, while the one
    // before it shows that the value came back from the directory.
    apptest::RunResult run = apptest::Play(
        content, "load Test\npref int Slot 5\nwait 2\nrestart\nexpect pref Slot == 5\nexpect scene Test\n", options);
    EXPECT_EQ(run.code, app::kExitFailed) << "no scene is loaded after a restart until one is";
    // Time and frame are at 0 again although the scenario had already waited two seconds, while
    // the line numbers go on counting.
    EXPECT_TRUE(Has(run.out, "0.000s      0  restart: the game starts again on the same save")) << run.out;
    EXPECT_TRUE(Has(run.out, "ok    t.scn:5  pref Slot == 5")) << run.out;
    std::filesystem::remove_all(options.saveDirectory);

    // A save in memory has no directory to start the game again from, so the command is refused as
    // bad input.
    apptest::RunResult memory = apptest::Play(content, "load Test\nrestart\n");
    EXPECT_EQ(memory.code, app::kExitBadInput);
    EXPECT_TRUE(Has(memory.err, "t.scn:2: restart: the save is in memory")) << memory.err;
}

}  // namespace
}  // namespace apptest
