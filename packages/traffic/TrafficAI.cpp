#include "packages/traffic/TrafficAI.h"

#include <array>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace packages {

void TrafficAI::Awake() {
    if (!car) car = GetComponent<TrafficCar>();
}

void TrafficAI::OnDisable() {
    obstacleAhead_ = false;
    if (car) car->SetBraking(false);
}

bool TrafficAI::Sense() const {
    const engine::Transform* self = transform();
    const engine::Vector3 origin = self->position() + self->up() * sensorHeight;
    std::array<engine::RaycastHit, 16> buffer;  // every fixed step, so no fresh list
    const int count = engine::Physics::RaycastNonAlloc(origin, self->forward(), buffer,
                                                       detectionDistance, layerMask,
                                                       engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : std::span(buffer.data(), static_cast<std::size_t>(count))) {
        if (hit.collider && !hit.collider->transform()->IsChildOf(self)) return true;
    }
    return false;
}

void TrafficAI::FixedUpdate() {
    obstacleAhead_ = detectObstacles && Sense();
    if (car) car->SetBraking(obstacleAhead_);
}

}  // namespace packages
