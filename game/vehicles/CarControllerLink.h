#pragma once
#include "engine/core/GameObject.h"

namespace game {

// Everything the game asks of a vehicle's car physics controller, in one place: the hub,
// the vehicle layer and the boat reach the controller only through here, so a vehicle built
// without one (a test body, a half-built prop) is simply skipped.
class CarControllerLink {
public:
    static bool Has(const engine::GameObject* vehicle);
    static void SetEnabled(engine::GameObject* vehicle, bool on);
    static bool IsEnabled(const engine::GameObject* vehicle);
    static void StartEngine(engine::GameObject* vehicle);
    static void KillEngine(engine::GameObject* vehicle);
    static void SetCameraConfigEnabled(engine::GameObject* vehicle, bool on);
    static void ApplyCameraSettingsNow(engine::GameObject* vehicle);
    static void SetChassisEnabled(engine::GameObject* vehicle, bool on);
    // The chassis's optional collider-parent object.
    static void SetColliderParentActive(engine::GameObject* vehicle, bool on);
    // The vehicle's minimap marker (a child named "MapMarker" where the controller has none).
    static void SetMapMarkerActive(engine::GameObject* vehicle, bool on);
    // The scene's skid-mark manager.
    static void SetSkidMarksEnabled(bool on);
    // The four wheels and any extra rear wheels: enable them, make their effects and show
    // their child `modelChild` (0 the wheel model, 2 a boat's spray), or the reverse.
    static void SetWheels(engine::GameObject* vehicle, bool on, int modelChild, bool extraRear);
    static void HideWheelModels(engine::GameObject* vehicle) { SetWheelModelsShown(vehicle, false); }
    // The four wheels' models (each wheel's first child).
    static void SetWheelModelsShown(engine::GameObject* vehicle, bool shown);
    static float SpeedKmh(const engine::GameObject* vehicle);
};

}  // namespace game
