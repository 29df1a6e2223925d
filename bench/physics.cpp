/*
 * Times whole engine steps and single downward rays in a walled square filled with moving bodies
 * and trigger zones. The arena builds the scene and steps it 200 times before anything is
 * measured, while small components push the bodies round, count callbacks and cast ground rays
 * from inside the physics step. The step benchmarks share one runner and differ only in how many
 * ground rays are cast, and the ray benchmark uses the same scene without them. Allocation counts
 * are taken as differences around the timed loop, so building the arena is not part of them.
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
#include "diagnostics/AllocationCounter.h"

namespace {

using namespace engine;

// Keeps the bodies circling the arena so that they stay awake and keep meeting each other.
class Stirrer : public Component {
public:
    // Must be set before the first physics step, which uses it without a check.
    Rigidbody* rb = nullptr;
    void FixedUpdate() override {
        const Vector3 p = rb->position();
        // (-z, 0, x) is at right angles to the position, so the first term pushes along the circle
        // and the second pulls back to the centre, harder the further out. At x = 10, z = 0 that
        // is 4 towards +z and 2 towards the centre.
        rb->AddForce(Vector3{-p.z, 0, p.x}.normalized() * 4.f - Vector3{p.x, 0, p.z} * 0.2f, ForceMode::Acceleration);
    }
};

class Listener : public Component {
public:
    std::uint64_t calls = 0;
    void OnTriggerStay(Collider*) override { ++calls; }
    // Adds contact points, not callbacks, so one touching pair can raise the total by several in a
    // step.
    void OnCollisionStay(const Collision& c) override { calls += static_cast<std::uint64_t>(c.contactCount()); }
};

// The wheel- and foot-style probes of a gameplay frame: short rays down that skip triggers.
class GroundChecks : public Component {
public:
    std::vector<Rigidbody*> bodies;
    int grounded = 0;
    void FixedUpdate() override {
        // Starts again each step, so it holds the latest step's count and not a running total.
        grounded = 0;
        RaycastHit hit;
        // The ground's top is at y = 0 and a resting body's centre is less than half a metre above
        // it, so 1.5 reaches the ground with room for a bounce.
        for (Rigidbody* rb : bodies)
            if (Physics::Raycast(rb->position(), Vector3::down(), hit, 1.5f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore))
                ++grounded;
    }
};

struct Arena {
    std::unique_ptr<Engine> engine;
    std::vector<Rigidbody*> bodies;
    Listener* listener = nullptr;

    // The count is used as an iterator offset into the 100 bodies, so it must not exceed 100. Zero
    // adds no ray component at all.
    explicit Arena(int groundChecks) {
        EngineOptions options;
        options.persistSettings = false;
        options.seed = 7;
        engine = std::make_unique<Engine>(options);
        GameObject* ground = GameObject::Create("ground");
        // Half the box's height below zero, which puts its top face at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
        for (int side = 0; side < 4; ++side) {
            GameObject* wall = GameObject::Create("wall");
            // Sides 0 and 1 stand at x = 15 and -15, sides 2 and 3 at z = 15 and -15.
            const float s = side % 2 == 0 ? 1.f : -1.f;
            wall->transform()->SetPosition(side < 2 ? Vector3{15 * s, 1, 0} : Vector3{0, 1, 15 * s});
            wall->AddComponent<BoxCollider>()->SetSize(side < 2 ? Vector3{1, 2, 30} : Vector3{30, 2, 1});
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* zone = GameObject::Create("zone");
            // Ten columns by five rows, centred on the origin: x runs from -11.7 to 11.7 and z
            // from -10.4 to 10.4. Zone 13 is column 3, row 1, at (-3.9, -5.2).
            zone->transform()->SetPosition({static_cast<float>(i % 10) * 2.6f - 11.7f, 0.5f,
                                            static_cast<float>(i / 10) * 5.2f - 10.4f});
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetSize({1.5f, 1, 1.5f});
            box->SetIsTrigger(true);
            if (i % 5 == 0) listener = zone->AddComponent<Listener>();
        }
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("body");
            // The 2.2 spacing is wider than a body, so none overlap at the start. They begin
            // slightly above their resting height and drop during the settling steps.
            go->transform()->SetPosition({static_cast<float>(i % 10) * 2.2f - 9.9f, 0.6f,
                                          static_cast<float>(i / 10) * 2.2f - 9.9f});
            if (i % 2 == 0)
                go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
            else
                go->AddComponent<SphereCollider>()->SetRadius(0.45f);
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetSleepThreshold(0);
            go->AddComponent<Stirrer>()->rb = rb;
            // Multiples of ten are even, so the ten listening bodies are all boxes.
            if (i % 10 == 0) go->AddComponent<Listener>();
            bodies.push_back(rb);
        }
        if (groundChecks > 0) {
            auto* checks = GameObject::Create("checks")->AddComponent<GroundChecks>();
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
    // Read after the arena has settled, so that only the timed steps count.
    const std::uint64_t before = diagnostics::allocationCount();
    for (auto _ : state) arena.engine->Step(0.02f);
    // The library divides the total by the iterations: 500 allocations over 1000 steps show as
    // 0.5.
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
    // Counted before the timed loop, whereas the pairs below are those left after the last step.
    state.counters["awake"] = awake;
    state.counters["pairs"] = world.contactPairCount();
}

void BM_PhysicsStep100Bodies50Triggers(benchmark::State& state) { Run(state, 0); }
BENCHMARK(BM_PhysicsStep100Bodies50Triggers)->Unit(benchmark::kMicrosecond);

// The same scene plus 50 rays, so the difference from the benchmark above is about what the rays
// cost.
void BM_PhysicsStepWith50GroundChecks(benchmark::State& state) { Run(state, 50); }
BENCHMARK(BM_PhysicsStepWith50GroundChecks)->Unit(benchmark::kMicrosecond);

// The engine is not stepped inside the loop, so the rays meet bodies that stay where settling left
// them.
void BM_Raycast(benchmark::State& state) {
    Arena arena(0);
    RaycastHit hit;
    Vector3 origin{0, 5, 0};
    const std::uint64_t before = diagnostics::allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3::down(), hit, 10, Physics::DefaultRaycastLayers,
                                                  QueryTriggerInteraction::Ignore));
        // Moves each ray along x so that successive ones meet different things. A sweep from -10
        // ends with the first origin past 10, at about 10.35, and then starts over.
        origin.x = origin.x > 10 ? -10 : origin.x + 0.37f;
    }
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
