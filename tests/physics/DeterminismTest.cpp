/*
 * Checks that the physics simulation repeats bit for bit, both against a stored hash and between
 * two engines in one process. RunScene builds a fixed scene in the current engine, steps it and
 * folds poses, velocities and message counts into one number. Nothing in the scene is random:
 * starting poses come from the body's index and the paddle's motion from simulated time, so the
 * order of creation and of hashing is part of the result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// Drives the paddle from fixed time alone, so its path does not depend on earlier poses. It swings
// 6 units to either side and turns 40 degrees a second; at t = 1 it is at x = 5.05 with a yaw of
// 40.
class Sweeper : public Component {
public:
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        const float t = Time::fixedTime();
        rb->MovePosition({6 * std::sin(t), 0.5f, 0});
        rb->MoveRotation(Quaternion::Euler(0, t * 40, 0));
    }
};

// Packs several kinds of message into one shared sum: 1 per trigger enter, 100 per exit, and 10000
// plus the contact count per collision. One of each with 4 contacts gives 1 + 100 + 10004 = 10105.
// The target must be set before the first message arrives.
class Counter : public Component {
public:
    std::uint64_t* events = nullptr;
    void OnTriggerEnter(Collider*) override { *events += 1; }
    void OnTriggerExit(Collider*) override { *events += 100; }
    void OnCollisionEnter(const Collision& c) override { *events += 10000 + static_cast<std::uint64_t>(c.contactCount()); }
};

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    // Mixes in raw bytes one at a time, wrapping on overflow. The order of the calls matters, and
    // a change in the last bit of a float changes the hash.
    void Add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void Add(const Vector3& v) { Add(&v, sizeof v); }
    void Add(const Quaternion& q) { Add(&q, sizeof q); }
};

class DeterminismTest : public PhysicsTest {
public:
    // Public, so that the free function RunScene can drive the fixture.
    void Step() { step(1); }
};

// A pile of mixed bodies dropped on the ground, swept by a kinematic paddle, with a trigger
// zone; hashes every pose bit for 600 steps.
std::uint64_t RunScene(DeterminismTest& test, std::uint64_t& events) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject* zone = GameObject::Create("zone");
    zone->transform()->SetPosition({0, 1, 0});
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize({4, 2, 4});
    zoneBox->SetIsTrigger(true);
    zone->AddComponent<Counter>()->events = &events;

    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 36; ++i) {
        GameObject* go = GameObject::Create("b" + std::to_string(i));
        // Six columns by six layers. For i = 8 this is column 2 and layer 1: x = -0.5, y = 2.6,
        // and z = 0.3 from 8 % 5 = 3.
        go->transform()->SetPosition({static_cast<float>(i % 6) - 2.5f, 1.5f + 1.1f * static_cast<float>(i / 6),
                                      0.3f * static_cast<float>(i % 5) - 0.6f});
        go->transform()->SetEulerAngles({static_cast<float>(i * 17 % 90), static_cast<float>(i * 31 % 360), 0});
        switch (i % 4) {
            case 0: go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.6f, 0.9f}); break;
            case 1: go->AddComponent<SphereCollider>()->SetRadius(0.4f); break;
            case 2: go->AddComponent<CapsuleCollider>()->SetHeight(1.2f); break;
            case 3: {
                // A compound body: the child's sphere and the hull on the parent both belong to
                // the one Rigidbody added below.
                auto* part = GameObject::Create("part", go->transform());
                part->transform()->SetLocalPosition({0.3f, 0, 0});
                part->AddComponent<SphereCollider>()->SetRadius(0.3f);
                go->AddComponent<MeshCollider>()->SetPoints(
                    {{-0.4f, -0.3f, -0.3f}, {0.4f, -0.3f, -0.3f}, {0, 0.4f, 0}, {0, -0.3f, 0.5f}});
                break;
            }
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(1 + static_cast<float>(i % 3));
        if (i % 7 == 0) rb->SetDrag(0.5f);
        if (i % 4 == 0) go->AddComponent<Counter>()->events = &events;
        bodies.push_back(rb);
    }
    GameObject* paddle = GameObject::Create("paddle");
    paddle->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 5});
    paddle->AddComponent<Rigidbody>()->SetIsKinematic(true);
    paddle->AddComponent<Sweeper>();

    Fnv fnv;
    for (int s = 1; s <= 600; ++s) {
        test.Step();
        // Poses are sampled at steps 60, 120 and so on up to 600, which makes ten samples of each
        // body.
        if (s % 60 != 0) continue;
        for (Rigidbody* rb : bodies) {
            fnv.Add(rb->transform()->position());
            fnv.Add(rb->transform()->rotation());
            fnv.Add(rb->velocity());
        }
    }
    // Includes the messages, so a change in events alone also changes the hash.
    fnv.Add(&events, sizeof events);
    return fnv.h;
}

// Measured on the project machine (Debian Bullet 3.24, x86-64); a change of engine physics
// behaviour changes it on purpose: check the new value repeats, then update it.
constexpr std::uint64_t kGolden = 0x712c70144fa7d971ull;

TEST_F(DeterminismTest, SixHundredStepsGiveTheGoldenPoseHash) {
    std::uint64_t events = 0;
    const std::uint64_t hash = RunScene(*this, events);
    EXPECT_GT(events, 10000u) << "the scene should produce contacts";
    EXPECT_EQ(hash, kGolden) << "actual hash: 0x" << std::hex << hash;
}

TEST_F(DeterminismTest, ASecondWorldInTheSameProcessRepeatsTheFirst) {
    std::uint64_t eventsA = 0, eventsB = 0;
    const std::uint64_t a = RunScene(*this, eventsA);
    // The first engine is destroyed before the second is built, so the two never exist side by
    // side; state left behind in the process would show as a different hash.
    engine_.reset();
    engine_ = std::make_unique<Engine>(DefaultOptions());
    const std::uint64_t b = RunScene(*this, eventsB);
    EXPECT_EQ(a, b);
    EXPECT_EQ(eventsA, eventsB);
}

}  // namespace
}  // namespace physicstest
