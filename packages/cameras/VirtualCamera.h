#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/cameras/PerlinNoise.h"

namespace packages {

struct LensSettings {
    float FieldOfView = 60;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
};

// One way of looking at the scene. A CameraBrain puts the real camera where the live virtual
// camera says: behind its Follow target by followOffset (taken in the target's heading, so
// the view swings round with it), aimed at its LookAt target, with the lens and the noise
// of its PerlinNoise module. Without targets it uses its own transform.
class VirtualCamera : public engine::Behaviour {
public:
    // The highest enabled priority is live; among equals, the one enabled last.
    int Priority = 10;
    engine::Ref<engine::Transform> Follow;
    engine::Ref<engine::Transform> LookAt;
    engine::Vector3 followOffset{0, 2, -5};
    LensSettings m_Lens;

    // The camera's noise module, or null.
    PerlinNoise* noise() const;

    struct CameraState {
        engine::Vector3 position;
        engine::Quaternion rotation;
        float fieldOfView = 60;
    };
    // Moves this camera's transform to its targets and returns the view, noise included.
    CameraState UpdateState(float dt);

    std::uint64_t activationSequence() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t activation_ = 0;
};

// The virtual cameras enabled on active objects, per engine.
class VirtualCameraRegistry : public engine::EngineService {
public:
    explicit VirtualCameraRegistry(engine::Engine&) {}
    const std::vector<engine::Ref<VirtualCamera>>& cameras() const { return cameras_; }

private:
    friend class VirtualCamera;
    std::vector<engine::Ref<VirtualCamera>> cameras_;
};

}  // namespace packages
