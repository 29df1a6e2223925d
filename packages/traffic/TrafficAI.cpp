/*
 * Casts a ray ahead on each physics step and hands the result to the TrafficCar as its brake flag,
 * which that car's own FixedUpdate then turns into speed.
 */
#include "packages/traffic/TrafficAI.h"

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
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, self->forward(), detectionDistance, layerMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
        // Goes through the hits until one belongs to something else, because the car's own
        // colliders may lie on the ray too.
        if (hit.collider && !hit.collider->transform()->IsChildOf(self)) return true;
    }
    return false;
}

void TrafficAI::FixedUpdate() {
    obstacleAhead_ = detectObstacles && Sense();
    if (car) car->SetBraking(obstacleAhead_);
}

}  // namespace packages
