#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "packages/cameras/VirtualCamera.h"

namespace packages {

// Drives the engine camera on its object from the live virtual camera, after every frame
// update has moved the targets.
class CameraBrain : public engine::Behaviour {
public:
    // Unset: the camera on the brain's own object.
    engine::Ref<engine::Camera> OutputCamera;

    // The live virtual camera: the highest priority among those enabled on active objects,
    // the one enabled last among equals; null when there is none.
    VirtualCamera* ActiveVirtualCamera() const;

    void LateUpdate() override;
};

}  // namespace packages
