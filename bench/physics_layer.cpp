// What our layer over Bullet costs: the engine's physics step against Bullet alone on the
// same arena (ground, walls, 50 trigger zones, N stirred bodies), both stepped in turn in one
// process so that the machine's load falls on both alike. The goal is a ratio of at most 1.15.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/PhysicsArena.h"
#include "diagnostics/AllocationCounter.h"

namespace {

using namespace engine;
using namespace benchsupport;
using Clock = std::chrono::steady_clock;

// Published beside the measured ratio for comparison; nothing here enforces it.
constexpr double kGoal = 1.15;

// The same arena built on Bullet directly, as a program without our layer would.
struct BulletArena {
    // The order of these members matters, since they are destroyed from last to first: collision
    // objects go before the shapes they point to, and the world goes before the solver, broadphase
    // and dispatcher it was given.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;

    btCollisionShape* Box(const Vector3& size) {
        // Bullet takes half extents while Layout gives full sizes, so a zone of 1.5 x 1 x 1.5
        // becomes 0.75 x 0.5 x 0.75.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    }
    void AddStatic(btCollisionShape* shape, const Vector3& at, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        object->setFriction(0.6f);
        // A trigger is still tested for overlaps, but CF_NO_CONTACT_RESPONSE keeps it from pushing
        // bodies away.
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Bullet works out the broadphase bounds on adding, so shape and transform must be set by
        // now. The world keeps only a plain pointer; `objects` owns the object.
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }

    explicit BulletArena(int n) {
        const Layout layout(n);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounds of active objects only, not of every object in each
        // step.
        world.setForceUpdateAllAabbs(false);
        AddStatic(Box({4 * layout.half, 1, 4 * layout.half}), {0, -0.5f, 0}, false);
        for (int side = 0; side < 4; ++side) AddStatic(Box(layout.WallSize(side)), layout.WallPosition(side), false);
        btCollisionShape* zone = Box({1.5f, 1, 1.5f});
        for (int i = 0; i < kZones; ++i) AddStatic(zone, layout.Zone(i), true);
        // These are half extents already, so 0.4 matches the 0.8 boxes of EngineArena. All boxes
        // share this one shape and all spheres the next.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f)));
        btCollisionShape* box = shapes.back().get();
        shapes.push_back(std::make_unique<btSphereShape>(0.45f));
        btCollisionShape* sphere = shapes.back().get();
        for (int i = 0; i < n; ++i) {
            btCollisionShape* shape = i % 2 == 0 ? box : sphere;
            btVector3 inertia;
            // Without a local inertia a dynamic body would not turn when hit. The mass of 1 also
            // lets Step use an acceleration directly as a force.
            shape->calculateLocalInertia(1, inertia);
            // There is no motion state, so the start position is written to the body itself,
            // before it joins the world.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
            info.m_friction = 0.6f;
            info.m_angularDamping = 0.05f;
            auto body = std::make_unique<btRigidBody>(info);
            const Vector3 at = layout.Body(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            // No speed is below zero, so a body never counts as resting and never falls asleep, as
            // with the zero threshold in EngineArena.
            body->setSleepingThresholds(0, 0);
            world.addRigidBody(body.get());
            bodies.push_back(body.get());
            objects.push_back(std::move(body));
        }
    }
    ~BulletArena() {
        // The world outlives `objects`, so each object is taken out before its memory is freed;
        // otherwise the world would be left with dangling pointers.
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    std::int64_t Step() {
        const auto start = Clock::now();
        for (btRigidBody* body : bodies) {
            const btVector3& p = body->getWorldTransform().getOrigin();
            const Vector3 push = Stir({p.x(), p.y(), p.z()});
            // Bullet clears forces after a step, so the push is worked out afresh from the current
            // position every time.
            body->applyCentralForce(btVector3(push.x, push.y, push.z));
        }
        // With 0 substeps Bullet makes exactly one step of the given 0.02 s and carries no
        // remainder over to the next call.
        world.stepSimulation(kStep, 0, kStep);
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    }
};

// Reported time: the engine's step. Counters: Bullet alone beside it, their ratio, the goal.
void BM_PhysicsStepAgainstBulletAlone(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EngineArena ours(n);
    BulletArena bare(n);
    for (int i = 0; i < 200; ++i) {  // settle, fill caches
        ours.Step();
        bare.Step();
    }
    std::int64_t oursNanos = 0, bareNanos = 0;
    const std::uint64_t before = diagnostics::allocationCount();
    for (auto _ : state) {
        // One step of each arena per iteration keeps both at the same step count, so their totals
        // can be compared directly.
        const std::int64_t step = ours.Step();
        oursNanos += step;
        bareNanos += bare.Step();
        // The library wants seconds here. UseManualTime on the registration makes it report this
        // value, which leaves Bullet's own step out of the benchmark's time.
        state.SetIterationTime(static_cast<double>(step) * 1e-9);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["bullet_us"] = static_cast<double>(bareNanos) / steps * 1e-3;
    state.counters["engine_us"] = static_cast<double>(oursNanos) / steps * 1e-3;
    // A ratio of totals, not a mean of ratios per step: 460 ms against 400 ms gives 1.15, just
    // within the goal.
    state.counters["ratio"] = static_cast<double>(oursNanos) / static_cast<double>(bareNanos);
    state.counters["goal_ratio"] = kGoal;
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepAgainstBulletAlone)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
