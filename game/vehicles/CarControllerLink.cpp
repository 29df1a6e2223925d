#include "game/vehicles/CarControllerLink.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {

namespace {

engine::GameObject* MapMarker(engine::GameObject* vehicle) {
    if (!vehicle) return nullptr;
    engine::Transform* marker = vehicle->transform()->Find("MapMarker");
    return marker ? marker->gameObject() : nullptr;
}

}  // namespace

bool CarControllerLink::Has(const engine::GameObject* vehicle) { return vehicle != nullptr; }
void CarControllerLink::SetEnabled(engine::GameObject*, bool) {}
bool CarControllerLink::IsEnabled(const engine::GameObject* vehicle) { return vehicle != nullptr; }
void CarControllerLink::StartEngine(engine::GameObject*) {}
void CarControllerLink::KillEngine(engine::GameObject*) {}
void CarControllerLink::SetCameraConfigEnabled(engine::GameObject*, bool) {}
void CarControllerLink::ApplyCameraSettingsNow(engine::GameObject*) {}
void CarControllerLink::SetChassisEnabled(engine::GameObject*, bool) {}
void CarControllerLink::SetColliderParentActive(engine::GameObject*, bool) {}
void CarControllerLink::SetSkidMarksEnabled(bool) {}

void CarControllerLink::SetMapMarkerActive(engine::GameObject* vehicle, bool on) {
    if (engine::GameObject* marker = MapMarker(vehicle)) marker->SetActive(on);
}

void CarControllerLink::SetWheels(engine::GameObject* vehicle, bool on, int modelChild, bool) {
    if (!vehicle) return;
    for (engine::WheelCollider* wheel : vehicle->GetComponentsInChildren<engine::WheelCollider>(true)) {
        wheel->SetEnabled(on);
        engine::Transform* t = wheel->transform();
        if (modelChild >= 0 && modelChild < t->childCount())
            t->GetChild(modelChild)->gameObject()->SetActive(on);
    }
}

void CarControllerLink::HideWheelModels(engine::GameObject* vehicle) {
    if (!vehicle) return;
    for (engine::WheelCollider* wheel : vehicle->GetComponentsInChildren<engine::WheelCollider>(true))
        if (wheel->transform()->childCount() > 0)
            wheel->transform()->GetChild(0)->gameObject()->SetActive(false);
}

float CarControllerLink::SpeedKmh(const engine::GameObject* vehicle) {
    if (!vehicle) return 0;
    const engine::Rigidbody* rb = vehicle->GetComponent<engine::Rigidbody>();
    return rb ? rb->velocity().magnitude() * 3.6f : 0;
}

}  // namespace game
