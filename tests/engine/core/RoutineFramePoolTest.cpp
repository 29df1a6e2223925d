/*
 * Checks where coroutine frames get their memory by comparing RoutineFramePool counters before and
 * after a run of frames. A behaviour starts one routine per frame, small or oversized, and the
 * counting tests step a while before the first snapshot so that start-up allocations stay out of
 * the difference. In sanitizer builds a last test resumes a destroyed routine and expects a
 * report.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

using engine::Routine;
using engine::RoutineFramePool;

// Starts a short awaited delay every frame, the way the motorbike's HUD meter refreshes.
class Refresher : public engine::Behaviour {
public:
    bool big = false;
    int refreshes = 0;
    void Update() override { StartTask(big ? BigRefresh() : Refresh()); }
    Routine Refresh() {
        auto wait = engine::Delay(10);
        co_await wait;
        ++refreshes;
    }
    // Its frame is larger than any pooled size.
    Routine BigRefresh() {
        std::array<int, 2048> scratch{};
        // The array is read again after the wait, so it has to live in the routine's frame: 8192
        // bytes where int has 4.
        scratch[7] = 1;
        auto wait = engine::Delay(10);
        co_await wait;
        refreshes += scratch[7];
    }
};

class RoutineFramePoolTest : public testsupport::EngineTest {};

TEST_F(RoutineFramePoolTest, ARoutinePerFrameIsServedFromTheFreeListsOnceWarm) {
    auto* r = engine::GameObject::Create("Meter")->AddComponent<Refresher>();
    step(40);  // past the sanitizer build's quarantine
    const RoutineFramePool::Stats before = RoutineFramePool::stats();
    step(100);
    const RoutineFramePool::Stats after = RoutineFramePool::stats();
    EXPECT_EQ(after.heapAllocations, before.heapAllocations);
    // One routine starts per frame, hence 100 reuses; each block taken is matched by one handed
    // back, so cached stays level.
    EXPECT_EQ(after.reused - before.reused, 100u);
    EXPECT_EQ(after.cached, before.cached);
    // A routine finishes in the frame after its start, so of 140 started the last is still
    // waiting.
    EXPECT_EQ(r->refreshes, 139);
}

TEST_F(RoutineFramePoolTest, FramesLargerThanEveryClassGoStraightToTheHeapAndBack) {
    auto* r = engine::GameObject::Create("Meter")->AddComponent<Refresher>();
    r->big = true;
    step(2);
    const RoutineFramePool::Stats before = RoutineFramePool::stats();
    step(10);
    const RoutineFramePool::Stats after = RoutineFramePool::stats();
    EXPECT_EQ(after.heapAllocations - before.heapAllocations, 10u);
    EXPECT_EQ(after.reused, before.reused);
    EXPECT_EQ(after.cached, before.cached);
    EXPECT_EQ(r->refreshes, 11);
}

#if defined(__SANITIZE_ADDRESS__)
Routine Idle() {
    auto wait = engine::NextFrame();
    co_await wait;
}
#endif

// The pool must not hide a dead routine from the sanitizer.
TEST(RoutineFramePoolDeathTest, ResumingADestroyedRoutineIsReported) {
#if defined(__SANITIZE_ADDRESS__)
    // In this style the child process runs the test binary afresh instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Routine::Handle h = Idle().release();
            h.destroy();
            h.resume();
        },
        "use-after-poison");
#else
    GTEST_SKIP() << "needs the sanitizer build";
#endif
}

}  // namespace
