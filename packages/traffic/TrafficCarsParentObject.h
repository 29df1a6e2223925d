#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "packages/traffic/TrafficCar.h"

namespace packages {

// The root under which the road-traffic cars live. Hiding it takes every traffic car off
// the road at once (they keep their places on their lanes) and showing it brings them back.
class TrafficCarsParentObject : public engine::Behaviour {
public:
    // The latest root to wake.
    static inline engine::Ref<TrafficCarsParentObject> Instance;

    // Moves a car under this root, keeping its world pose.
    void Add(TrafficCar* car);
    // The traffic cars below this root, hidden ones included.
    std::vector<TrafficCar*> cars() const;

    void Show();
    void Hide();
    void SetVisible(bool visible);
    bool isVisible() const;

    void Awake() override;
};

}  // namespace packages
