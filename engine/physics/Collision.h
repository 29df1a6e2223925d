#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards the one receiving the message.
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Negative while the shapes overlap.
    float separation = 0;
};

// What OnCollisionEnter/Stay/Exit receive, seen from the receiving collider. Pointers are
// valid during the callback only; keep Ref<> handles to hold on to anything.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null for a static collider
    std::vector<ContactPoint> contacts;
    // Normal impulse the step applied to the receiver through this pair, in N*s.
    Vector3 impulse;
    // The other's velocity minus the receiver's, both taken before the step.
    Vector3 relativeVelocity;

    GameObject* gameObject() const;
    // The other body's transform, or the other collider's when it has no body.
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
