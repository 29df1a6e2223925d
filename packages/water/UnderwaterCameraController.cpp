/*
 * Compares the camera's height with minimumHeight each frame and passes the result to a
 * WaterCameraEffect; enabling, disabling and Refresh run the same Check at once.
 */
#include "packages/water/UnderwaterCameraController.h"

#include "engine/core/GameObject.h"

namespace packages {

void UnderwaterCameraController::Awake() {
    if (!effect) effect = GetComponent<WaterCameraEffect>();
}

void UnderwaterCameraController::Refresh() {
    Check(isActiveAndEnabled());
}

void UnderwaterCameraController::Check(bool active) {
    if (!effect) effect = GetComponent<WaterCameraEffect>();
    const engine::Transform* view = cameraTransform ? cameraTransform.get() : transform();
    // Inactive counts as above water, so OnDisable switches the effect off whatever the height.
    underwater_ = active && view->position().y < minimumHeight;
    if (effect) effect->SetUnderwater(underwater_);
}

void UnderwaterCameraController::OnEnable() {
    Check(true);
}

void UnderwaterCameraController::OnDisable() {
    Check(false);
}

void UnderwaterCameraController::LateUpdate() {
    Check(true);
}

}  // namespace packages
