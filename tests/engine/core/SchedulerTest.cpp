/*
 * Drives the engine frame by frame and checks in which frame waits, delayed calls, tasks and
 * posted work run. The Timer behaviour writes entries of the form label@frame to a journal owned
 * by the fixture; tests start routines, call step and compare the journal. Unless a test passes
 * another dt, a step is 0.02 s, so a wait of 0.1 s started before frame 1 ends in frame 5. Frame
 * numbers run on after a journal.clear(), so later expectations still count from the engine's
 * start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Routine;
using testing::ElementsAre;

namespace {

// Routines and calls that note what happened, with the frame number, into a journal.
class Timer : public engine::Behaviour {
public:
    // Has to be set before anything is noted, since Note does not check for null.
    std::vector<std::string>* journal = nullptr;

    void Note(const std::string& what) {
        journal->push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }
    void Ring() { Note("ring"); }
    void Tick() { Note("tick"); }

    // The label is taken by value so that it is kept in the routine's frame; a reference to the
    // caller's temporary string would dangle after the wait.
    Routine Seconds(double s, std::string label) {
        auto wait = engine::WaitForSeconds(s);
        co_await wait;
        Note(label);
    }
    Routine Realtime(double s, std::string label) {
        auto wait = engine::WaitForSecondsRealtime(s);
        co_await wait;
        Note(label);
    }
    Routine Millis(int ms, std::string label) {
        auto wait = engine::Delay(ms);
        co_await wait;
        Note(label);
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await engine::NextFrame();
            Note("frame");
        }
    }
    // The predicate reads the flag through the pointer whenever it is polled, so the caller's
    // variable must outlive the wait.
    Routine Until(const bool* flag) {
        auto wait = engine::WaitUntil([flag] { return *flag; });
        co_await wait;
        Note("until");
    }
    Routine Outer() {
        Note("outer-begin");
        Routine inner = Seconds(0.1, "inner");
        // Outer stays suspended until inner has finished and then goes on in that same frame, so
        // inner@5 is followed by outer-end@5.
        co_await engine::Await(inner);
        Note("outer-end");
    }
};

class SchedulerTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> journal;
    Timer* timer = nullptr;
    // WaitBoundaries also calls this by hand, because replacing the engine leaves timer pointing
    // at an object of the old one.
    void SetUp() override {
        auto* go = GameObject::Create("Clock");
        timer = go->AddComponent<Timer>();
        timer->journal = &journal;
    }
};

// A wait of s seconds resumes on the first frame whose clock has reached start + s, and
// never in the frame it was issued in.
TEST_F(SchedulerTest, WaitBoundaries) {
    struct Case {
        double seconds;
        float dt;
        int expectedFrame;  // frames counted from 1; the wait starts before frame 1
    };
    // At dt 0.03 the clock reads 0.09 in frame 3 and 0.12 in frame 4, so a wait of 0.1 s ends in
    // frame 4. A wait of 0.021 s just misses frame 1 at 0.02 and ends in frame 2.
    const Case cases[] = {
        {0.0, 0.02f, 1},  {0.02, 0.02f, 1}, {0.021, 0.02f, 2}, {0.1, 0.02f, 5},
        {0.1, 0.03f, 4},  {1.0, 0.1f, 10},  {0.5, 1.f / 60.f, 30},
        // Float seconds count as the decimal they were written as.
        {0.1f, 0.02f, 5}, {0.3f, 0.1f, 3},  {0.06f, 0.02f, 3},
    };
    for (const Case& c : cases) {
        // A new engine per case starts the clock and the frame count from zero again, which the
        // expected frame numbers depend on.
        testsupport::EngineTest::engine_ = std::make_unique<engine::Engine>(DefaultOptions());
        journal.clear();
        SetUp();
        timer->StartCoroutine(timer->Seconds(c.seconds, "done"));
        timer->StartCoroutine(timer->Realtime(c.seconds, "real"));
        timer->Invoke(&Timer::Ring, c.seconds);
        // Two frames more than needed, so that a late or repeated entry shows up in the journal
        // too.
        step(c.expectedFrame + 2, c.dt);
        std::string f = std::to_string(c.expectedFrame);
        EXPECT_THAT(journal, testing::UnorderedElementsAre("done@" + f, "real@" + f, "ring@" + f))
            << "wait " << c.seconds << " s at dt " << c.dt;
    }
}

// The frame's scaled time and the fixed step are rounded to ticks the same way, so frames
// that are whole multiples of the step run whole numbers of steps.
TEST_F(SchedulerTest, WholeMultiplesOfTheFixedStepRunWholeSteps) {
    // Steps are 10 * dt * timeScale / 0.02: dt 0.03 at scale 2 gives 0.6 / 0.02 = 30. Where a
    // frame is worth half a step, as with dt 0.01, a step runs every second frame, 5 in all.
    struct Case {
        float dt, timeScale;
        int steps;  // in 10 frames
    } cases[] = {
        {0.02f, 2.f, 20}, {0.04f, 1.f, 20}, {0.06f, 1.f, 30}, {0.02f, 0.5f, 5},
        {0.01f, 1.f, 5},  {0.1f, 0.2f, 10}, {0.02f, 3.f, 30}, {0.03f, 2.f, 30},
    };
    for (const Case& c : cases) {
        testsupport::EngineTest::engine_ = std::make_unique<engine::Engine>(DefaultOptions());
        engine::Time::SetTimeScale(c.timeScale);
        step(10, c.dt);
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " at scale " << c.timeScale);
        EXPECT_EQ(engine().time().fixed, c.steps * engine().time().fixedTicks());
        // Nothing may be left over after ten frames; a rounding difference of a single tick per
        // frame would show here.
        EXPECT_EQ(engine().time().accumulator, 0);
        EXPECT_EQ(engine().time().scaled, engine().time().fixed);
    }
}

TEST_F(SchedulerTest, WaitIssuedInsideAFrameStartsFromThatFramesClock) {
    step(3);
    timer->StartCoroutine(timer->Seconds(0.04, "done"));  // clock at 0.06: due at 0.10 = frame 5
    step(3);
    EXPECT_THAT(journal, ElementsAre("done@5"));
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeOnes) {
    timer->StartCoroutine(timer->Seconds(0.1, "scaled"));
    timer->StartCoroutine(timer->Realtime(0.1, "real"));
    timer->StartTask(timer->Millis(100, "task"));
    timer->Invoke(&Timer::Ring, 0.1);
    // The waits are already pending when the scale drops to 0, so the scale has to act on running
    // waits, not only on new ones.
    engine::Time::SetTimeScale(0);
    step(50);
    EXPECT_THAT(journal, ElementsAre("real@5", "task@5"));
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.f);
    EXPECT_EQ(engine().time().fixed, 0) << "no fixed steps at time scale 0";
    journal.clear();
    engine::Time::SetTimeScale(1);
    step(5);
    // The scaled clock stood still for 50 frames, so 0.1 s takes frames 51 to 55. The delayed call
    // comes before the coroutine within the frame, although it was issued later.
    EXPECT_THAT(journal, ElementsAre("ring@55", "scaled@55"));
}

TEST_F(SchedulerTest, HalfTimeScaleHalvesScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    timer->StartCoroutine(timer->Seconds(0.1, "scaled"));
    // Each frame adds 0.01 s of scaled time: 0.1 s is reached in frame 10, and 12 frames make 0.12
    // s, or 6 fixed steps.
    step(12);
    EXPECT_THAT(journal, ElementsAre("scaled@10"));
    EXPECT_EQ(engine().time().fixed, engine::SecondsToTicks(0.12));
}

TEST_F(SchedulerTest, RoutinesStopOnDeactivationButSurviveDisabling) {
    timer->StartCoroutine(timer->Frames(10));
    step(2);
    timer->SetEnabled(false);
    step(2);
    // Two entries from before disabling and two from after it.
    EXPECT_EQ(journal.size(), 4u) << "disabling keeps routines running";
    timer->gameObject()->SetActive(false);
    step(3);
    timer->gameObject()->SetActive(true);
    step(3);
    EXPECT_EQ(journal.size(), 4u) << "deactivation stopped the routine for good";
    EXPECT_EQ(engine().scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, StartCoroutineOnInactiveObjectIsRefused) {
    timer->gameObject()->SetActive(false);
    auto handle = timer->StartCoroutine(timer->Frames(1));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(SchedulerTest, TasksKeepRunningWhileInactiveAndAreCancelledOnDestroy) {
    timer->StartTask(timer->Millis(100, "task"));
    // Unlike a coroutine, the task is not stopped by this and still ends on time.
    timer->gameObject()->SetActive(false);
    step(5);
    EXPECT_THAT(journal, ElementsAre("task@5"));

    journal.clear();
    timer->StartTask(timer->Millis(100, "never"));
    // The object goes before the delay of 5 frames is over, so the routine must be dropped without
    // reaching its Note.
    engine::Destroy(timer->gameObject());
    step(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine().scheduler().routineCount(), 0u);
}

// What the task reaches after the wait it reaches through a handle, which a scene load
// empties.
Routine NoteLater(std::vector<std::string>* journal, engine::Ref<GameObject> watched) {
    // A free function rather than a Behaviour method, so no owner's end can cancel it.
    auto wait = engine::Delay(100);
    co_await wait;
    journal->push_back(std::string(watched ? "alive" : "gone") + "@" + std::to_string(engine::Time::frameCount()));
    co_await engine::NextFrame();
    journal->push_back("end@" + std::to_string(engine::Time::frameCount()));
}

TEST_F(SchedulerTest, AnUnownedTaskOutlivesTheSceneThatStartedIt) {
    engine().RegisterScene("Next", 0, [] { GameObject::Create("InNext"); });
    engine().StartTask(NoteLater(&journal, timer->gameObject()));
    EXPECT_EQ(engine().scheduler().routineCount(), 1u);
    engine().LoadScene("Next");
    step(6);
    EXPECT_FALSE(engine().Find("Clock"));
    // The delay runs on across the scene load: 100 ms end in frame 5, where the handle is already
    // empty, and NextFrame gives frame 6.
    EXPECT_THAT(journal, ElementsAre("gone@5", "end@6"));
    EXPECT_EQ(engine().scheduler().routineCount(), 0u);

    journal.clear();
    const engine::RoutineHandle handle = engine().StartTask(NoteLater(&journal, nullptr));
    engine().scheduler().Stop(handle);
    step(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SchedulerTest, NamedDelayedCallsKeepTheirDateWhileInactiveAndDieWithTheOwner) {
    timer->Invoke(&Timer::Ring, 0.1);
    timer->gameObject()->SetActive(false);
    EXPECT_TRUE(timer->IsInvoking(&Timer::Ring));
    step(6);
    EXPECT_THAT(journal, ElementsAre("ring@5"));

    journal.clear();
    timer->gameObject()->SetActive(true);
    // Issued at 0.12 s after six frames, so it is due at 0.22 s, which is frame 11.
    timer->Invoke(&Timer::Ring, 0.1);
    timer->Invoke(&Timer::Tick, 0.1);
    // Cancelling by method must leave the other pending call of the same owner alone.
    timer->CancelInvoke(&Timer::Ring);
    EXPECT_FALSE(timer->IsInvoking(&Timer::Ring));
    EXPECT_TRUE(timer->IsInvoking(&Timer::Tick));
    step(6);
    EXPECT_THAT(journal, ElementsAre("tick@11"));

    journal.clear();
    timer->Invoke(&Timer::Ring, 0.1);
    engine::Destroy(timer->gameObject());
    step(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SchedulerTest, InvokeRepeatingFiresAtItsRate) {
    // The first call comes at 0.04 s, frame 2, and then one every 0.06 s, which is 3 frames.
    timer->InvokeRepeating(&Timer::Tick, 0.04, 0.06);
    step(12);
    EXPECT_THAT(journal, ElementsAre("tick@2", "tick@5", "tick@8", "tick@11"));
    timer->CancelInvoke();
    step(10);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SchedulerTest, WaitUntilAndNestedRoutines) {
    bool flag = false;
    timer->StartCoroutine(timer->Until(&flag));
    timer->StartCoroutine(timer->Outer());
    EXPECT_THAT(journal, ElementsAre("outer-begin@0")) << "a routine runs at once up to its first wait";
    step(3);
    // Set between frames 3 and 4, so the predicate first sees it in frame 4.
    flag = true;
    step(5);
    EXPECT_THAT(journal, ElementsAre("outer-begin@0", "until@4", "inner@5", "outer-end@5"));
}

TEST_F(SchedulerTest, StopCoroutineAndStopAllLeaveTasks) {
    auto h = timer->StartCoroutine(timer->Frames(5));
    timer->StartCoroutine(timer->Frames(5));
    timer->StartTask(timer->Millis(60, "task"));
    step(1);
    timer->StopCoroutine(h);
    step(1);
    timer->StopAllCoroutines();
    step(5);
    // Both coroutines note frame 1, only the second is left for frame 2, and StopAllCoroutines
    // ends that one. The task's 60 ms still run out in frame 3.
    EXPECT_THAT(journal, ElementsAre("frame@1", "frame@1", "frame@2", "task@3"));
}

TEST_F(SchedulerTest, MainThreadQueueFedFromManyThreadsRunsEverythingInTheNextFrame) {
    std::atomic<int> ran{0};
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The posted lambdas hold references to the test's locals, which is fine because step()
        // runs them all before the test returns.
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                engine().Post([&] {
                    if (std::this_thread::get_id() != mainId) offMain = true;
                    ++ran;
                });
        });
    }
    for (auto& th : threads) th.join();
    // Posting alone must run nothing, even after all the threads have ended.
    EXPECT_EQ(ran.load(), 0);
    step();
    EXPECT_EQ(ran.load(), 4000);
    EXPECT_FALSE(offMain.load());

    // Work posted while draining waits for the next frame.
    int order = 0;
    // The outer call sets 1 after posting the inner one; if the same drain also ran the inner
    // call, order would already be 2 after the first step.
    engine().Post([&] { engine().Post([&] { order = 2; }); order = 1; });
    step();
    EXPECT_EQ(order, 1);
    step();
    EXPECT_EQ(order, 2);
}

TEST_F(SchedulerTest, ManyFixedStepsAreCappedInALongFrame) {
    step(1, 5.0f);
    // The long frame counts as at most 1/3 s, and only whole steps run: 16 steps of 0.02 s make
    // 0.32 s, with about 0.013 s left over.
    EXPECT_EQ(engine().time().fixed, engine::SecondsToTicks(1.0 / 3.0 - std::fmod(1.0 / 3.0, 0.02)));
}

}  // namespace
