/*
 * Tests the host that runs SDK callbacks on a thread of their own while the engine's frames decide
 * when they are due. Tests schedule work, step frames of 0.02 s by default, and read from the
 * probe what ran, in which frame and on which thread. Work posted to the main thread runs there in
 * the frame of the callback that posted it. The same host supplies the simulated clock, the
 * network switch and the threads for task continuations.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "engine/app/ApplicationState.h"

#include "sdk/core/SdkHost.h"
#include "sdk/core/Task.h"
#include "sdk/core/UtcTime.h"
#include "support/EngineFixture.h"
#include "tests/sdk/SdkProbe.h"

namespace {

using sdk::SdkHost;

class SdkHostTest : public testsupport::EngineTest {
protected:
    std::shared_ptr<SdkHost> host = SdkHost::Of(engine());
    sdktest::Probe probe{engine()};
    // Taken while the fixture is built on the test's own thread, which is also the one that steps
    // the engine.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(SdkHostTest, DueCallbacksRunOnTheSdkThreadAndTheirPostsRunInTheSameFrame) {
    std::uint64_t postedFrame = 0;
    host->Schedule(0.1, [&] {
        probe.Add("callback");
        host->PostToMain([&] {
            postedFrame = engine().time().frameCount;
            probe.Add("posted");
        });
    });
    // Scheduling alone does not start the thread.
    EXPECT_FALSE(host->threadStarted());
    step(4);  // 0.08 s
    EXPECT_TRUE(probe.hits().empty());
    step(1);  // 0.10 s: due
    auto hits = probe.hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].what, "callback");
    EXPECT_NE(hits[0].thread, mainThread);
    EXPECT_EQ(hits[1].thread, mainThread);
    EXPECT_EQ(hits[0].frame, 5u);
    EXPECT_EQ(postedFrame, 5u);
}

TEST_F(SdkHostTest, ReleasesInDueOrderThenSchedulingOrderIncludingWorkAddedDuringTheRelease) {
    // Due times decide first, then scheduling order. Frame 1 (0.02 s) releases "a" and "b", then
    // "chained now", which is due at once but was scheduled last. Frame 2 (0.04 s) releases "late"
    // before "chained later": both are due at 0.04 s, but "late" was scheduled earlier.
    host->Schedule(0.04, [&] { probe.Add("late"); });
    host->Schedule(0.02, [&] {
        probe.Add("a");
        host->Schedule(0, [&] { probe.Add("chained now"); });
        host->Schedule(0.02, [&] { probe.Add("chained later"); });
    });
    host->Schedule(0.02, [&] { probe.Add("b"); });
    step(3);
    auto hits = probe.hits();
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(probe.names(),
              (std::vector<std::string>{"a", "b", "chained now", "late", "chained later"}));
    EXPECT_EQ(hits[2].frame, hits[0].frame);
    EXPECT_EQ(hits[3].frame, hits[0].frame + 1);
    EXPECT_EQ(hits[4].frame, hits[0].frame + 1);
}

TEST_F(SdkHostTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    // Both callbacks fall due in the same step, so the second proves that the exception ended
    // neither the thread nor the release.
    host->Schedule(0, [] { throw std::runtime_error("boom"); });
    host->Schedule(0, [&] { probe.Add("after"); });
    step(1);
    EXPECT_EQ(probe.Count("after"), 1);
    EXPECT_TRUE(log.Contains("a callback threw: boom"));
}

TEST_F(SdkHostTest, SimulatedClockIsTheDevicesClockAndFollowsUnscaledTime) {
    EXPECT_EQ(host->utcNow().ToString(), "2025-01-01 00:00:00Z");
    // With game time frozen, the 1.5 s frame must still move the clock.
    engine().time().timeScale = 0;
    step(1, 1.5f);
    EXPECT_EQ(host->utcNow().ToString(), "2025-01-01 00:00:01.500Z");
    // Moves the starting point only: the 1.5 s already elapsed still count on top of it.
    host->SetClockStart(sdk::UtcTime{951'782'400'000});  // leap day
    EXPECT_EQ(host->utcNow().ToString(), "2000-02-29 00:00:01.500Z");
    // Hours skipped on the device (away from the game) pass for the SDKs too.
    engine().Service<engine::ApplicationState>().wallClockSkip += std::chrono::hours(4);
    EXPECT_EQ(host->utcNow().ToString(), "2000-02-29 04:00:01.500Z");
    // Atomic because the callback writes it on the SDK thread. The final comparison holds to the
    // millisecond since the clock moves only with frames, not between them.
    std::atomic<std::int64_t> seen{0};
    host->Schedule(0, [&] { seen = host->utcNow().millis; });
    step(1);
    EXPECT_EQ(seen.load(), host->utcNow().millis);
}

TEST_F(SdkHostTest, TheNetworkSwitchIsTheDevicesReachabilityToo) {
    auto& device = engine().Service<engine::ApplicationState>();
    // Switching off from the main thread shows in the device state with no frame in between. The
    // callback below switches it on again from the SDK thread.
    host->SetNetworkAvailable(false);
    EXPECT_EQ(device.internetReachability, engine::NetworkReachability::NotReachable);
    host->Schedule(0, [&] { host->SetNetworkAvailable(true); });
    step(2);
    EXPECT_TRUE(host->networkAvailable());
    EXPECT_EQ(device.internetReachability,
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(SdkHostTest, TaskContinuationsRunOnTheirThreadsEvenWhenAddedAfterCompletion) {
    sdk::TaskSource<int> source(host);
    sdk::Task<int> task = source.task();
    task.ContinueWith(
        [&](const sdk::Task<int>& t) { probe.Add("sdk " + std::to_string(t.result())); });
    task.ContinueWithOnMainThread(
        [&](const sdk::Task<int>& t) { probe.Add("main " + std::to_string(t.result())); });
    // Captured by value: the copy completes the same task that was handed out above.
    host->Schedule(0.02, [source] { source.SetResult(7); });
    EXPECT_FALSE(task.isCompleted());
    step(1);
    EXPECT_TRUE(task.isCompletedSuccessfully());

    task.ContinueWith([&](const sdk::Task<int>&) { probe.Add("late sdk"); });
    task.ContinueWithOnMainThread([&](const sdk::Task<int>&) { probe.Add("late main"); });
    EXPECT_EQ(probe.hits().size(), 2u) << "never inside the call that adds it";
    step(1);
    auto hits = probe.hits();
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].what, "sdk 7");
    EXPECT_NE(hits[0].thread, mainThread);
    EXPECT_EQ(hits[1].what, "main 7");
    EXPECT_EQ(hits[1].thread, mainThread);
    EXPECT_EQ(hits[1].frame, hits[0].frame);
    // The two late continuations may come in either order, so each is checked by its name: "late
    // main" on the main thread, the other on the SDK thread seen before.
    for (int i = 2; i < 4; ++i)
        EXPECT_EQ(hits[i].thread, hits[i].what == "late main" ? mainThread : hits[0].thread);

    sdk::TaskSource<> failing(host);
    // The first outcome stands: the later SetResult neither clears the error nor turns the task
    // into a success. No frame is needed for the state to show.
    failing.SetError("nope");
    failing.SetResult();
    EXPECT_TRUE(failing.task().isFaulted());
    EXPECT_TRUE(failing.task().isCompleted());
    EXPECT_EQ(failing.task().error(), "nope");
}

}  // namespace
