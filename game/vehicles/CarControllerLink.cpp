/*
 * Forwards each request to the vehicle's CarController, which is looked up again on every call, so
 * no pointer is held between calls. Without a controller or the part concerned, most commands do
 * nothing and the state queries return false. Wheels, the map marker and speed also work without a
 * controller, through wheel colliders, a named child and the rigid body. EachWheel picks the wheel
 * source and passes each wheel to the callback that switches it.
 */
#include "game/vehicles/CarControllerLink.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/car/CarController.h"
#include "packages/car/SkidmarksManager.h"

namespace game {

namespace {

packages::CarController* Controller(const engine::GameObject* vehicle) {
    return vehicle ? vehicle->GetComponent<packages::CarController>() : nullptr;
}

engine::GameObject* MapMarker(engine::GameObject* vehicle) {
    if (!vehicle) return nullptr;
    // The controller's own marker wins; when it is unset, control falls through to the search by
    // name.
    if (packages::CarController* c = Controller(vehicle))
        if (c->minimapMarker) return c->minimapMarker.get();
    engine::Transform* marker = vehicle->transform()->Find("MapMarker");
    return marker ? marker->gameObject() : nullptr;
}

// The controller's wheel entries when it has them; a vehicle without a controller (or with
// bare colliders) falls back to the wheel colliders under it.
void EachWheel(engine::GameObject* vehicle, bool extraRear, auto&& fn) {
    packages::CarController* c = Controller(vehicle);
    // Set only by the four main wheels. It decides whether the collider fallback runs, so a
    // controller whose four entries are all null is treated like a missing one.
    bool any = false;
    if (c) {
        for (packages::CarWheel* wheel : c->FourWheels())
            if (wheel) {
                fn(wheel->gameObject(), wheel);
                any = true;
            }
        if (extraRear)
            for (const auto& extra : c->extraRearWheels)
                if (packages::CarWheel* wheel = extra.get()) fn(wheel->gameObject(), wheel);
    }
    if (any) return;
    // This path ignores extraRear and takes every collider the search returns. The second argument
    // may be null here, so callbacks must check it before use.
    for (engine::WheelCollider* collider : vehicle->GetComponentsInChildren<engine::WheelCollider>(true))
        fn(collider->gameObject(), collider->GetComponent<packages::CarWheel>());
}

}  // namespace

bool CarControllerLink::Has(const engine::GameObject* vehicle) { return Controller(vehicle) != nullptr; }

void CarControllerLink::SetEnabled(engine::GameObject* vehicle, bool on) {
    if (packages::CarController* c = Controller(vehicle)) c->SetEnabled(on);
}

// False covers a null vehicle, a missing controller and a disabled one alike; use Has to tell the
// last case apart.
bool CarControllerLink::IsEnabled(const engine::GameObject* vehicle) {
    const packages::CarController* c = Controller(vehicle);
    return c && c->enabled();
}

void CarControllerLink::StartEngine(engine::GameObject* vehicle) {
    if (packages::CarController* c = Controller(vehicle)) c->StartEngine();
}

void CarControllerLink::KillEngine(engine::GameObject* vehicle) {
    if (packages::CarController* c = Controller(vehicle)) c->KillEngine();
}

void CarControllerLink::SetCameraConfigEnabled(engine::GameObject* vehicle, bool on) {
    if (packages::CarController* c = Controller(vehicle))
        if (c->cameraConfig) c->cameraConfig->SetEnabled(on);
}

void CarControllerLink::ApplyCameraSettingsNow(engine::GameObject* vehicle) {
    if (packages::CarController* c = Controller(vehicle))
        if (c->cameraConfig) c->cameraConfig->ApplyNow();
}

void CarControllerLink::SetChassisEnabled(engine::GameObject* vehicle, bool on) {
    if (packages::CarController* c = Controller(vehicle))
        if (c->chassis) c->chassis->SetEnabled(on);
}

void CarControllerLink::SetColliderParentActive(engine::GameObject* vehicle, bool on) {
    if (packages::CarController* c = Controller(vehicle))
        if (c->chassis && c->chassis->colliderParent) c->chassis->colliderParent->SetActive(on);
}

// Takes no vehicle because it switches the one shared manager, and does nothing while no instance
// exists.
void CarControllerLink::SetSkidMarksEnabled(bool on) {
    if (packages::SkidmarksManager* marks = packages::SkidmarksManager::Instance) marks->SetEnabled(on);
}

void CarControllerLink::SetMapMarkerActive(engine::GameObject* vehicle, bool on) {
    if (engine::GameObject* marker = MapMarker(vehicle)) marker->SetActive(on);
}

void CarControllerLink::SetWheels(engine::GameObject* vehicle, bool on, int modelChild, bool extraRear) {
    // EachWheel dereferences the vehicle in its fallback, so null has to be stopped here.
    if (!vehicle) return;
    EachWheel(vehicle, extraRear, [&](engine::GameObject* go, packages::CarWheel* entry) {
        // The entry switches its collider with it; a bare collider is switched directly.
        if (entry) entry->SetEnabled(on);
        if (auto* collider = go->GetComponent<engine::WheelCollider>()) collider->SetEnabled(on);
        // Effects are requested only when switching on, and only for wheels that have an entry; a
        // bare collider gets none.
        if (on && entry) entry->CreateWheelParticles();
        engine::Transform* t = go->transform();
        // A negative modelChild leaves the children alone, and a wheel with too few is skipped:
        // index 2 needs at least three children.
        if (modelChild >= 0 && modelChild < t->childCount()) t->GetChild(modelChild)->gameObject()->SetActive(on);
    });
}

void CarControllerLink::SetWheelModelsShown(engine::GameObject* vehicle, bool shown) {
    if (!vehicle) return;
    EachWheel(vehicle, false, [shown](engine::GameObject* go, packages::CarWheel*) {
        if (go->transform()->childCount() > 0) go->transform()->GetChild(0)->gameObject()->SetActive(shown);
    });
}

float CarControllerLink::SpeedKmh(const engine::GameObject* vehicle) {
    if (!vehicle) return 0;
    // The controller's figure is returned unconverted, while the rigid body's velocity is scaled
    // from metres per second: 10 becomes 36. That fallback uses a magnitude, so reversing also
    // reads as positive.
    if (const packages::CarController* c = Controller(vehicle)) return c->speed();
    const engine::Rigidbody* rb = vehicle->GetComponent<engine::Rigidbody>();
    return rb ? rb->velocity().magnitude() * 3.6f : 0;
}

}  // namespace game
