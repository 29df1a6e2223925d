/*
 * Casts a ray down from above the car each frame and lays the shadow plane by the hit's distance
 * and normal. Enabling and disabling the component show and hide the plane after a 10 ms wait,
 * provided isuse is set.
 */
#include "game/vehicles/CarShadow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void CarShadow::Start() {
    thisTransform = transform();
    if (ombrePlane)
        if (auto* renderer = ombrePlane->GetComponent<engine::MeshRenderer>()) material = renderer->sharedMaterial();
}

void CarShadow::Update() {
    engine::Transform* plane = ombrePlane.get();
    if (!plane) return;
    engine::Transform* car = transform();
    const engine::Vector3 at = car->position();
    engine::RaycastHit hit;
    const bool ground = engine::Physics::Raycast(at + engine::Vector3::up(), engine::Vector3::down(), hit, kRayLength,
                                                 layerMask.value, engine::QueryTriggerInteraction::Ignore);
    if (!ground) {
        if (plane->gameObject()->activeSelf()) {
            plane->gameObject()->SetActive(false);
            // Set only when this code did the hiding, so a plane switched off elsewhere, as
            // CarDamageUI::OffCar() does, is not brought back by finding ground.
            hiddenOverGap_ = true;
        }
        return;
    }
    if (hiddenOverGap_) {
        hiddenOverGap_ = false;
        plane->gameObject()->SetActive(true);
    }
    distance = hit.distance;
    // The ray starts 1 above the car: at height 0.5 over ground at 0 the distance is 1.5, and the
    // plane lands at 0.06.
    plane->SetPosition({at.x, at.y + 1 - (distance - kLift), at.z});
    engine::Vector3 up = plane->up();
    // Closes a sixth of the gap each frame, so a normal of 0.6 moves a level plane to 0.1 first.
    if (std::fabs(up.x - hit.normal.x) >= 0.001f) up.x += (hit.normal.x - up.x) / 6;
    if (std::fabs(up.z - hit.normal.z) >= 0.001f) up.z += (hit.normal.z - up.z) / 6;
    plane->SetUp(up);
    plane->Rotate({0, car->localEulerAngles().y, 0});
}

void CarShadow::OnEnable() { StartTask(ShowLater(true)); }

void CarShadow::OnDisable() {
    hiddenOverGap_ = false;
    StartTask(ShowLater(false));
}

engine::Routine CarShadow::ShowLater(bool shown) {
    auto wait = engine::Delay(10);
    co_await wait;
    if (!isuse || !ombrePlane) co_return;
    ombrePlane->gameObject()->SetActive(shown);
    if (shown) ombrePlane->SetLocalScale(MySize);
}

}  // namespace game
