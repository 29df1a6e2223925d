/*
 * Builds a physics scene inside an engine and steps it, following a plan that another physics
 * world can copy. Layout turns a body count into positions and sizes, Stir turns a position into a
 * push, and EngineArena uses both to place colliders and keep bodies moving. Neither of the first
 * two touches engine objects, so equal inputs describe the same arena for any world.
 * EngineArena::Step runs a frame, in which each Stirrer pushes its own body, and returns only the
 * physics time.
 */
#pragma once
// The physics benchmarks' arena: ground, four walls, 50 trigger zones and N stirred bodies
// (boxes and spheres), one in five zones and one in ten bodies listening for contacts.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace benchsupport {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kZones = 50;

// Where body i of n starts, and how big the walled arena is.
struct Layout {
    int side;
    float half;
    // `side` must stay declared before `half`, which is computed from it. 100 bodies give a 10 by
    // 10 grid and half = 14; a count that is no square rounds up and leaves places empty.
    explicit Layout(int n) : side(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))))), half(side * 1.1f + 3) {}
    Vector3 Body(int i) const {
        // Centres the grid on the origin with 2.2 between neighbours: for 100 bodies, x and z run
        // from -9.9 to 9.9.
        return {static_cast<float>(i % side) * 2.2f - (side - 1) * 1.1f, 0.6f,
                static_cast<float>(i / side) * 2.2f - (side - 1) * 1.1f};
    }
    Vector3 Zone(int i) const {
        // Five rows of ten, the same for any body count. The outer zones reach x = 12.45, inside
        // the wall faces at 13.5 that 100 bodies give.
        return {static_cast<float>(i % 10) * 2.6f - 11.7f, 0.5f, static_cast<float>(i / 10) * 5.2f - 10.4f};
    }
    Vector3 WallPosition(int side) const {
        const float s = side % 2 == 0 ? 1.f : -1.f;
        // The parameter hides the grid's `side`: 0 and 1 are the walls at +half and -half on x, 2
        // and 3 those on z.
        return side < 2 ? Vector3{half * s, 1, 0} : Vector3{0, 1, half * s};
    }
    Vector3 WallSize(int side) const { return side < 2 ? Vector3{1, 2, 2 * half} : Vector3{2 * half, 2, 1}; }
};

// Round the arena and back towards its middle, so the bodies stay awake and keep meeting.
Vector3 Stir(const Vector3& p) {
    // At (10, 0.6, 0) the turning part is (0, 0, 4) and the pull inwards (-2, 0, 0). Height plays
    // no part, so bodies are never lifted.
    return Vector3{-p.z, 0, p.x}.normalized() * 4.f - Vector3{p.x, 0, p.z} * 0.2f;
}

class Stirrer : public Component {
public:
    // Has to be set before the first physics step, since FixedUpdate uses it unchecked.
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
    std::vector<Rigidbody*> bodies;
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
            // Multiples of ten are even, so the listening bodies are all boxes.
            if (i % 10 == 0) go->AddComponent<Listener>();
            bodies.push_back(rb);
        }
    }
    // Nanoseconds of the physics step in one frame (the stirring behaviours run outside it).
    std::int64_t Step() {
        PhysicsWorld& world = engine->Service<PhysicsWorld>();
        // The world keeps a running total, so the difference is this frame's share: 5,000,000
        // before and 5,400,000 after give 400,000.
        const std::int64_t before = world.stepNanoseconds();
        engine->Step(kStep);
        return world.stepNanoseconds() - before;
    }
};

}  // namespace benchsupport
