#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace packages {

class TrainManager;

// The wagons of a train: each frame, after the locomotive has moved, wagon i is put on the
// track `spacing` × (i + 1) behind it, facing along the track. Wagons may hang under the
// locomotive: its moves drag them, and the late placement puts them back on the track.
class TrainCarManager : public engine::Behaviour {
public:
    // The locomotive's manager; found among the parents, then the children, when unset.
    engine::Ref<TrainManager> train;
    std::vector<engine::Ref<engine::Transform>> wagons;
    // Along the track, between the centres of neighbouring cars.
    float spacing = 12;

    void PlaceWagons();

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace packages
