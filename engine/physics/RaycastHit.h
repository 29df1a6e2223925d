#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Pointers are valid until the end of the frame; keep Ref<> handles to hold on longer.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    // The hit body's transform, or the collider's when it has no body.
    Transform* transform() const;
};

}  // namespace engine
