/*
 * Switches a group of traffic cars on and off through the active flag of their common parent, so
 * no car is touched one by one.
 */
#include "packages/traffic/TrafficCarsParentObject.h"

#include "engine/core/GameObject.h"

namespace packages {

void TrafficCarsParentObject::Awake() {
    Instance = this;
}

void TrafficCarsParentObject::Add(TrafficCar* car) {
    if (car) car->transform()->SetParent(transform(), true);
}

std::vector<TrafficCar*> TrafficCarsParentObject::cars() const {
    return GetComponentsInChildren<TrafficCar>(true);
}

void TrafficCarsParentObject::Show() {
    SetVisible(true);
}

void TrafficCarsParentObject::Hide() {
    SetVisible(false);
}

void TrafficCarsParentObject::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
}

bool TrafficCarsParentObject::isVisible() const {
    // Reads back the root's own flag, the one SetVisible writes.
    return gameObject()->activeSelf();
}

}  // namespace packages
