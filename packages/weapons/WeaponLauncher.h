#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "packages/weapons/Rocket.h"

namespace packages {

// A vehicle's rocket launcher. ShootRocket fires one rocket from firePoint when the
// launcher is enabled on an active object and reloaded (reloadTime after the last shot).
// The rocket flies at whatever the camera's centre looks at within aimDistance, or along
// the camera's view beyond it; without a camera, along firePoint's forward.
class WeaponLauncher : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    // This object when unset.
    engine::Ref<engine::Transform> firePoint;
    float reloadTime = 0.25f;
    float aimDistance = 300;
    int layerMask = engine::Physics::DefaultRaycastLayers;

    // Given to each rocket.
    float rocketSpeed = 60;
    float rocketDamage = 100;
    float explosionRadius = 4;
    float explosionForce = 500;
    float rocketLifetime = 5;
    float rocketSize = 0.2f;
    std::string explosionTemplate;

    // The rocket fired, or null when the launcher cannot fire now.
    Rocket* ShootRocket();
    int rocketsFired() const { return fired_; }

private:
    engine::Vector3 AimDirection(const engine::Vector3& from) const;
    engine::Transform* Shooter() const;

    int fired_ = 0;
    double lastShot_ = -1e9;
};

}  // namespace packages
