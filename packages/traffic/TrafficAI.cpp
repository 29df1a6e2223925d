/*
 * Brakes a traffic car while a forward ray meets another object, and raises an event when the way
 * stays blocked. FixedUpdate calls Sense on the steps its counter selects, keeps the answer in
 * between, and passes it to the car on every step while timing the hold-up.
 */
#include "packages/traffic/TrafficAI.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace packages {

void TrafficAI::Awake() {
    if (!car) car = GetComponent<TrafficCar>();
    // Spread the cars' turns over the interval.
    steps_ = turn_++;
}

void TrafficAI::OnDisable() {
    obstacleAhead_ = false;
    blockedFor_ = 0;
    if (car) car->SetBraking(false);
}

bool TrafficAI::Sense() const {
    const engine::Transform* self = transform();
    const engine::Vector3 origin = self->position() + self->up() * sensorHeight;
    // A handful of hits is plenty: the car's own colliders and what is ahead.
    std::array<engine::RaycastHit, 8> hits;
    const int count = engine::Physics::RaycastNonAlloc(origin, self->forward(), hits, detectionDistance, layerMask,
                                                       engine::QueryTriggerInteraction::Ignore);
    // One foreign hit is enough, so the order of the hits does not matter.
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        if (hit.collider && !hit.collider->transform()->IsChildOf(self)) return true;
    }
    return false;
}

void TrafficAI::FixedUpdate() {
    // With an interval of 4, a counter starting at 1 casts on the car's fourth step and every
    // fourth after it. An interval below 1 counts as 1, which avoids a modulo by zero.
    if (!detectObstacles) {
        obstacleAhead_ = false;
    } else if (steps_++ % static_cast<unsigned>(std::max(senseInterval, 1)) == 0) {
        obstacleAhead_ = Sense();
    }
    if (car) car->SetBraking(obstacleAhead_);
    if (!obstacleAhead_) {
        blockedFor_ = 0;
        return;
    }
    const float before = blockedFor_;
    blockedFor_ += engine::Time::fixedDeltaTime();
    // Only the step that crosses the threshold passes both tests; a clear way zeroes the timer and
    // arms the event again.
    if (before < blockedSeconds && blockedFor_ >= blockedSeconds) onBlocked.Invoke();
}

}  // namespace packages
