/*
 * Strings the wagons out behind the locomotive by distance along its Spline, in LateUpdate so that
 * the train's physics steps come first.
 */
#include "packages/train/TrainCarManager.h"

#include "engine/core/GameObject.h"
#include "packages/train/TrainManager.h"

namespace packages {

void TrainCarManager::Awake() {
    if (!train) train = GetComponentInParent<TrainManager>(true);
    if (!train) train = GetComponentInChildren<TrainManager>(true);
}

void TrainCarManager::PlaceWagons() {
    if (!train || !train->track || train->distance < 0) return;
    const Spline& track = *train->track;
    for (std::size_t i = 0; i < wagons.size(); ++i) {
        engine::Transform* wagon = wagons[i].get();
        if (!wagon) continue;
        // With the train at 20 and a spacing of 12, the second wagon gets -4, which becomes 96 on
        // a closed track of 100 and 0 on an open one.
        const float d = track.WrapDistance(train->distance - spacing * static_cast<float>(i + 1));
        wagon->SetPositionAndRotation(track.GetPointAtDistance(d), track.GetRotationAtDistance(d));
    }
}

void TrainCarManager::LateUpdate() {
    PlaceWagons();
}

}  // namespace packages
