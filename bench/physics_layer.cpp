// What our layer over Bullet costs: the engine's physics step against Bullet alone on the
// same arena (ground, walls, 50 trigger zones, N stirred bodies), both stepped in turn in one
// process so that the machine's load falls on both alike. The goal is a ratio of at most 1.15.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "diagnostics/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kZones = 50;
constexpr double kGoal = 1.15;

// Where body i of n starts, and how big the walled arena is.
struct Layout {
    int side;
    float half;
    explicit Layout(int n) : side(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))))), half(side * 1.1f + 3) {}
    Vector3 Body(int i) const {
        return {static_cast<float>(i % side) * 2.2f - (side - 1) * 1.1f, 0.6f,
                static_cast<float>(i / side) * 2.2f - (side - 1) * 1.1f};
    }
    Vector3 Zone(int i) const {
        return {static_cast<float>(i % 10) * 2.6f - 11.7f, 0.5f, static_cast<float>(i / 10) * 5.2f - 10.4f};
    }
    Vector3 WallPosition(int side) const {
        const float s = side % 2 == 0 ? 1.f : -1.f;
        return side < 2 ? Vector3{half * s, 1, 0} : Vector3{0, 1, half * s};
    }
    Vector3 WallSize(int side) const { return side < 2 ? Vector3{1, 2, 2 * half} : Vector3{2 * half, 2, 1}; }
};

// Round the arena and back towards its middle, so the bodies stay awake and keep meeting.
Vector3 Stir(const Vector3& p) {
    return Vector3{-p.z, 0, p.x}.normalized() * 4.f - Vector3{p.x, 0, p.z} * 0.2f;
}

class Stirrer : public Component {
public:
    Rigidbody* rb = nullptr;
    void FixedUpdate() override { rb->AddForce(Stir(rb->position()), ForceMode::Acceleration); }
};

class Listener : public Component {
public:
    std::uint64_t calls = 0;
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnCollisionStay(const Collision& c) override { calls += static_cast<std::uint64_t>(c.contactCount()); }
};

struct EngineArena {
    std::unique_ptr<Engine> engine;
    explicit EngineArena(int n) {
        const Layout layout(n);
        EngineOptions options;
        options.persistSettings = false;
        options.seed = 7;
        engine = std::make_unique<Engine>(options);
        GameObject* ground = GameObject::Create("ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({4 * layout.half, 1, 4 * layout.half});
        for (int side = 0; side < 4; ++side) {
            GameObject* wall = GameObject::Create("wall");
            wall->transform()->SetPosition(layout.WallPosition(side));
            wall->AddComponent<BoxCollider>()->SetSize(layout.WallSize(side));
        }
        for (int i = 0; i < kZones; ++i) {
            GameObject* zone = GameObject::Create("zone");
            zone->transform()->SetPosition(layout.Zone(i));
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetSize({1.5f, 1, 1.5f});
            box->SetIsTrigger(true);
            if (i % 5 == 0) zone->AddComponent<Listener>();
        }
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("body");
            go->transform()->SetPosition(layout.Body(i));
            if (i % 2 == 0)
                go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
            else
                go->AddComponent<SphereCollider>()->SetRadius(0.45f);
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetSleepThreshold(0);
            go->AddComponent<Stirrer>()->rb = rb;
            if (i % 10 == 0) go->AddComponent<Listener>();
        }
    }
    // Nanoseconds of the physics step in one frame (the stirring behaviours run outside it).
    std::int64_t Step() {
        PhysicsWorld& world = engine->Service<PhysicsWorld>();
        const std::int64_t before = world.stepNanoseconds();
        engine->Step(kStep);
        return world.stepNanoseconds() - before;
    }
};

// The same arena built on Bullet directly, as a program without our layer would.
struct BulletArena {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;

    btCollisionShape* Box(const Vector3& size) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    }
    void AddStatic(btCollisionShape* shape, const Vector3& at, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        object->setFriction(0.6f);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }

    explicit BulletArena(int n) {
        const Layout layout(n);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        AddStatic(Box({4 * layout.half, 1, 4 * layout.half}), {0, -0.5f, 0}, false);
        for (int side = 0; side < 4; ++side) AddStatic(Box(layout.WallSize(side)), layout.WallPosition(side), false);
        btCollisionShape* zone = Box({1.5f, 1, 1.5f});
        for (int i = 0; i < kZones; ++i) AddStatic(zone, layout.Zone(i), true);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f)));
        btCollisionShape* box = shapes.back().get();
        shapes.push_back(std::make_unique<btSphereShape>(0.45f));
        btCollisionShape* sphere = shapes.back().get();
        for (int i = 0; i < n; ++i) {
            btCollisionShape* shape = i % 2 == 0 ? box : sphere;
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
            info.m_friction = 0.6f;
            info.m_angularDamping = 0.05f;
            auto body = std::make_unique<btRigidBody>(info);
            const Vector3 at = layout.Body(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            body->setSleepingThresholds(0, 0);
            world.addRigidBody(body.get());
            bodies.push_back(body.get());
            objects.push_back(std::move(body));
        }
    }
    ~BulletArena() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    std::int64_t Step() {
        const auto start = Clock::now();
        for (btRigidBody* body : bodies) {
            const btVector3& p = body->getWorldTransform().getOrigin();
            const Vector3 push = Stir({p.x(), p.y(), p.z()});
            body->applyCentralForce(btVector3(push.x, push.y, push.z));
        }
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
        const std::int64_t step = ours.Step();
        oursNanos += step;
        bareNanos += bare.Step();
        state.SetIterationTime(static_cast<double>(step) * 1e-9);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["bullet_us"] = static_cast<double>(bareNanos) / steps * 1e-3;
    state.counters["engine_us"] = static_cast<double>(oursNanos) / steps * 1e-3;
    state.counters["ratio"] = static_cast<double>(oursNanos) / static_cast<double>(bareNanos);
    state.counters["goal_ratio"] = kGoal;
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(diagnostics::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepAgainstBulletAlone)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
