/*
 * Copies this vehicle's distance and height onto a chase camera, which is looked up on first use
 * and then remembered.
 */
#include "packages/car/CarCameraConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace packages {

ChaseCamera* CarCameraConfig::Camera() {
    if (!chaseCamera) chaseCamera = engine::FindObjectOfType<ChaseCamera>(true);
    return chaseCamera.get();
}

void CarCameraConfig::Apply(ChaseCamera& camera) {
    camera.distance = distance;
    camera.height = height;
}

void CarCameraConfig::OnEnable() {
    if (ChaseCamera* camera = Camera()) Apply(*camera);
}

void CarCameraConfig::ApplyNow() {
    ChaseCamera* camera = Camera();
    if (!camera) return;
    Apply(*camera);
    engine::Transform* target = camera->target.get();
    // The camera may follow an ancestor of this object, such as the vehicle's root, and that
    // counts as following this vehicle.
    if (target && (target == transform() || transform()->IsChildOf(target))) camera->ApplyNow();
}

}  // namespace packages
