#include "packages/traffic/TrafficAntiRollBar.h"

#include "engine/core/GameObject.h"

namespace packages {

using engine::Vector3;

void TrafficAntiRollBar::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody>();
}

void TrafficAntiRollBar::FixedUpdate() {
    engine::Rigidbody* rb = body.get();
    if (!rb || rb->isKinematic()) return;
    const engine::Transform* tr = transform();
    const Vector3 forward = tr->forward();
    // The part of the turn that would bring the up axis back to vertical, about forward.
    const float lean = Vector3::Dot(Vector3::Cross(tr->up(), Vector3::up()), forward);
    const float rolling = Vector3::Dot(rb->angularVelocity(), forward);
    rb->AddTorque(forward * (lean * strength - rolling * damping), engine::ForceMode::Acceleration);
}

}  // namespace packages
