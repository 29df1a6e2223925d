#include "packages/train/TrainManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "packages/train/TrainCarManager.h"

namespace packages {

engine::Transform* TrainManager::Locomotive() const {
    return locomotive ? locomotive.get() : transform();
}

void TrainManager::Awake() {
    if (!carManager) carManager = GetComponentInChildren<TrainCarManager>(true);
}

void TrainManager::OnEnable() {
    if (track) PlaceOnTrack();
}

void TrainManager::StartTrain() {
    running_ = true;
}

void TrainManager::StopTrain() {
    running_ = false;
}

void TrainManager::PlaceOnTrack() {
    if (!track) return;
    // Fields are assigned after the component wakes, so the first look at the track
    // decides where an unplaced train stands.
    if (distance < 0) distance = track->GetClosestDistance(Locomotive()->position());
    distance = track->WrapDistance(distance);
    Locomotive()->SetPositionAndRotation(track->GetPointAtDistance(distance),
                                         track->GetRotationAtDistance(distance));
}

void TrainManager::FixedUpdate() {
    if (!track) return;
    if (distance < 0) PlaceOnTrack();
    const float dt = engine::Time::deltaTime();
    const float total = track->length();
    float target = running_ ? maxSpeed : 0;
    if (!track->closed()) {
        // Brake in time to come to rest exactly at the end of the line.
        const float remaining = std::max(0.f, total - distance);
        target = std::min(target, std::sqrt(2 * std::max(acceleration, 0.f) * remaining));
    }
    speed_ = engine::Mathf::MoveTowards(speed_, target, acceleration * dt);
    if (speed_ == 0) return;
    distance = track->WrapDistance(distance + speed_ * dt);
    if (!track->closed() && distance >= total) {
        speed_ = 0;
        running_ = false;
    }
    PlaceOnTrack();
}

}  // namespace packages
