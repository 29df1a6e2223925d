/*
 * Shared base for the physics tests: it builds objects, colliders and bodies, steps the engine and
 * writes down the physics callbacks as text. Record() attaches a Recorder that points at the
 * fixture's one Journal, each callback appends a line there, and the test reads the lines back
 * after stepping. The fixture also resets global settings that a test may change, so that tests
 * don't affect each other.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physicstest {

using namespace engine;

// Lines like "ball.TriggerEnter(zone)@14", the step being the world's step count.
struct Journal {
    // In the order the callbacks ran. The index doesn't match that of collisions, because trigger
    // events add a line but no Collision.
    std::vector<std::string> lines;
    std::vector<Collision> collisions;  // copies, for the collision events
    // Matches by substring and keeps the order, so "ball.Trigger" finds the Enter, Stay and Exit
    // lines of ball alike.
    std::vector<std::string> Filter(std::string_view fragment) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) out.push_back(l);
        return out;
    }
};

// Turns physics callbacks into journal lines. The journal must be set before the first callback
// arrives, since Record() uses it unchecked.
class Recorder : public Component {
public:
    // Not owned; it must outlive the callbacks.
    Journal* journal = nullptr;
    std::string label;
    // Called after recording, to act from inside the callback.
    std::function<void(const std::string& event)> react;

    void OnTriggerEnter(Collider* other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Record("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c.collider, &c); }
    void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c.collider, &c); }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c.collider, &c); }

private:
    // A null other is written as "?". The reaction comes last, so the event is already in the
    // journal whatever the reaction does to the scene, and it receives the bare event name without
    // the label.
    void Record(const char* event, Collider* other, const Collision* c = nullptr) {
        const auto step = Engine::current().Service<PhysicsWorld>().stepCount();
        journal->lines.push_back(label + "." + event + "(" + (other ? other->gameObject()->name() : "?") + ")@" +
                                 std::to_string(step));
        if (c) journal->collisions.push_back(*c);
        if (react) react(event);
    }
};

class PhysicsTest : public testsupport::EngineTest {
protected:
    // Layer names and queriesHitTriggers are static and outlive a single test, so names are reset
    // on the way in and the switch is put back to true on the way out.
    PhysicsTest() { LayerMask::ResetNames(); }
    ~PhysicsTest() override { Physics::queriesHitTriggers = true; }

    PhysicsWorld& world() { return engine().Service<PhysicsWorld>(); }
    std::uint64_t steps() { return world().stepCount(); }

    // The position is written after the parent is set and is in world space, so a child at {1, 2,
    // 0} under a parent at {0, 2, 0} sits 1 m to its side.
    GameObject* Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        return go;
    }
    // Size is the full edge length. Without a Body() on the object or a parent the collider is
    // static.
    BoxCollider* Box(GameObject* go, const Vector3& size, bool trigger = false) {
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    SphereCollider* Sphere(GameObject* go, float radius, bool trigger = false) {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    Rigidbody* Body(GameObject* go, float mass = 1, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(gravity);
        return rb;
    }
    Recorder* Record(GameObject* go, const std::string& label) {
        auto* r = go->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = label;
        return r;
    }
    // A static floor whose top face is at y = 0.
    GameObject* Ground(float halfWidth = 20) {
        // The slab is 1 thick, so a centre at -0.5 puts its top at 0. A halfWidth of 20 gives a 40
        // by 40 floor.
        GameObject* g = Object("ground", {0, -0.5f, 0});
        Box(g, {2 * halfWidth, 1, 2 * halfWidth});
        return g;
    }
    // One step advances 0.02 s, so 50 steps make a second.
    void stepPhysics(int steps = 1) { step(steps); }

    Journal journal;
};

}  // namespace physicstest
