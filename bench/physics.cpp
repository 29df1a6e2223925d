/*
 * Times whole engine frames and single downward rays in the shared 100-body arena. Building an
 * Arena also settles it, so the measured loops start from a warm state. The two step benchmarks go
 * through Run and differ only in how many bodies GroundChecks probes, so the gap between them is
 * the price of that probing. The ray benchmark does not step the world while it measures, so its
 * bodies stay where they settled.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "bench/support/PhysicsArena.h"
#include "diagnostics/AllocationCounter.h"

namespace {

using namespace engine;

// The wheel- and foot-style probes of a gameplay frame: short rays down that skip triggers.
class GroundChecks : public Component {
public:
    std::vector<Rigidbody*> bodies;
    int grounded = 0;
    void FixedUpdate() override {
        grounded = 0;
        RaycastHit hit;
        // The ground's top is at y = 0 and a box lying on it has its centre near 0.4, so a ray of
        // 1.5 reaches the ground with room to spare.
        for (Rigidbody* rb : bodies)
            if (Physics::Raycast(rb->position(), Vector3::down(), hit, 1.5f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore))
                ++grounded;
    }
};

// The shared arena with 100 bodies, settled, with `groundChecks` of them probed each step.
struct Arena : benchsupport::EngineArena {
    explicit Arena(int groundChecks) : EngineArena(100) {
        if (groundChecks > 0) {
            auto* checks = GameObject::Create("checks")->AddComponent<GroundChecks>();
            // The count must not exceed the 100 bodies of the arena; 50 takes the first five rows
            // of ten.
            checks->bodies.assign(bodies.begin(), bodies.begin() + groundChecks);
        }
        for (int i = 0; i < 200; ++i) engine->Step(0.02f);  // settle, fill caches
    }
};

void Run(benchmark::State& state, int groundChecks) {
    Arena arena(groundChecks);
    PhysicsWorld& world = arena.engine->Service<PhysicsWorld>();
    int awake = 0;
    for (Rigidbody* rb : arena.bodies) awake += rb->IsSleeping() ? 0 : 1;
    // Read after building and settling, so that their allocations stay out of the average per
    // iteration.
    const std::uint64_t before = diagnostics::allocationCount();
    for (auto _ : state) arena.engine->Step(0.02f);
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["awake"] = awake;
    state.counters["pairs"] = world.contactPairCount();
}

void BM_PhysicsStep100Bodies50Triggers(benchmark::State& state) { Run(state, 0); }
BENCHMARK(BM_PhysicsStep100Bodies50Triggers)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWith50GroundChecks(benchmark::State& state) { Run(state, 50); }
BENCHMARK(BM_PhysicsStepWith50GroundChecks)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Arena arena(0);
    RaycastHit hit;
    Vector3 origin{0, 5, 0};
    const std::uint64_t before = diagnostics::allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3::down(), hit, 10, Physics::DefaultRaycastLayers,
                                                  QueryTriggerInteraction::Ignore));
        // From 0 the 28th move gives 10.36, and the next goes back to -10. The origin so stays
        // inside the walls, which stand at 14 for 100 bodies.
        origin.x = origin.x > 10 ? -10 : origin.x + 0.37f;
    }
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
