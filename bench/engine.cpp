#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "diagnostics/AllocationCounter.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Sleeper : public engine::Behaviour {
public:
    engine::Routine Nap(double seconds) {
        for (;;) {
            auto wait = engine::WaitForSeconds(seconds);
            co_await wait;
            ++wakes;
        }
    }
    int wakes = 0;
};

// Starts a short awaited delay every frame, as the motorbike's HUD meter does.
class Refresher : public engine::Behaviour {
public:
    void Update() override { StartTask(Refresh()); }
    engine::Routine Refresh() {
        auto wait = engine::Delay(10);
        co_await wait;
        ++refreshes;
    }
    int refreshes = 0;
};

engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.persistSettings = false;
    return o;
}

// Per-frame cost of dispatching Update to N behaviours.
// Beside it, the anchor from the same run: a bare loop making the same virtual calls on the
// same behaviours, as a game loop without an engine would.
void BM_FrameDispatch(benchmark::State& state) {
    engine::Engine e(Options());
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::Behaviour*> behaviours;
    for (int i = 0; i < n; ++i) behaviours.push_back(engine::GameObject::Create("T")->AddComponent<Ticker>());
    for (int i = 0; i < 10; ++i) e.Step(0.02f);
    std::uint64_t allocs = diagnostics::allocationCount();
    std::int64_t frames = 0;
    std::chrono::nanoseconds bare{0};
    for (auto _ : state) {
        e.Step(0.02f);
        ++frames;
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        for (engine::Behaviour* b : behaviours) b->Update();
        benchmark::ClobberMemory();
        bare += std::chrono::steady_clock::now() - start;
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - allocs) / static_cast<double>(frames));
    state.counters["ns/behaviour"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(frames),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bare_loop_ns/behaviour"] =
        static_cast<double>(bare.count()) / (static_cast<double>(n) * static_cast<double>(frames));
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

// Per-frame cost with N routines waiting on staggered timers (about one in 50 wakes per frame).
void BM_PendingRoutineWaits(benchmark::State& state) {
    engine::Engine e(Options());
    const int n = static_cast<int>(state.range(0));
    auto* go = engine::GameObject::Create("Sleepers");
    auto* s = go->AddComponent<Sleeper>();
    for (int i = 0; i < n; ++i) s->StartCoroutine(s->Nap(1.0 + (i % 97) * 0.01));
    for (int i = 0; i < 200; ++i) e.Step(0.02f);
    std::uint64_t allocs = diagnostics::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        e.Step(0.02f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - allocs) / static_cast<double>(frames));
}
BENCHMARK(BM_PendingRoutineWaits)->Arg(10000);

// Start one short routine per frame (it ends in the next frame's routine pass): the cost of
// starting, scheduling and freeing a routine, and the heap allocations that takes.
void BM_ShortRoutinePerFrame(benchmark::State& state) {
    engine::Engine e(Options());
    auto* r = engine::GameObject::Create("Refresher")->AddComponent<Refresher>();
    for (int i = 0; i < 10; ++i) e.Step(0.02f);
    std::uint64_t allocs = diagnostics::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        e.Step(0.02f);
        ++frames;
    }
    benchmark::DoNotOptimize(r->refreshes);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - allocs) / static_cast<double>(frames));
}
BENCHMARK(BM_ShortRoutinePerFrame);

// An empty frame: the fixed overhead of the loop.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine e(Options());
    for (auto _ : state) e.Step(0.02f);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
