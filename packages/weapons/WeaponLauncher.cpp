/*
 * Builds each rocket object in code and aims it. ShootRocket checks the reload clock, places the
 * object at the muzzle facing AimDirection, adds its components and copies the launcher's settings
 * over. Shooter supplies both the owner the rocket must not hit and the body the aiming ray looks
 * through.
 */
#include "packages/weapons/WeaponLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace packages {

using engine::Vector3;

engine::Transform* WeaponLauncher::Shooter() const {
    // The vehicle's body carries the launcher; parked vehicles share a root, so the root
    // is only the fallback.
    if (auto* rb = GetComponentInParent<engine::Rigidbody>(true)) return rb->transform();
    return transform()->root();
}

Vector3 WeaponLauncher::AimDirection(const Vector3& from) const {
    const engine::Transform* muzzle = firePoint ? firePoint.get() : transform();
    if (!camera) return muzzle->forward();
    const engine::Transform* view = camera->transform();
    const engine::Transform* shooter = Shooter();
    // Stays the target when the ray meets nothing but the shooter.
    Vector3 target = view->position() + view->forward() * aimDistance;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(view->position(), view->forward(), aimDistance, layerMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
        // The camera looks over the shooter's own body.
        if (hit.collider && hit.collider->transform()->IsChildOf(shooter)) continue;
        target = hit.point;
        break;
    }
    // Taken from the muzzle rather than the camera, so the flight line meets the line of sight at
    // the target instead of running beside it. A muzzle already at the target leaves no direction
    // to normalize, so the view's is used.
    const Vector3 direction = target - from;
    return direction.sqrMagnitude() > 1e-6f ? direction.normalized() : view->forward();
}

Rocket* WeaponLauncher::ShootRocket() {
    if (!isActiveAndEnabled()) return nullptr;
    const double now = engine::Time::timeAsDouble();
    // The first shot never waits. With reloadTime 0.25, a call 0.2 s after a shot returns null and
    // leaves lastShot_ alone, so repeated calls do not prolong the reload.
    if (fired_ > 0 && now - lastShot_ < reloadTime) return nullptr;
    lastShot_ = now;
    ++fired_;

    const engine::Transform* muzzle = firePoint ? firePoint.get() : transform();
    const Vector3 from = muzzle->position();
    engine::GameObject* go = engine::GameObject::Create("Rocket");
    go->transform()->SetPositionAndRotation(from,
                                            engine::Quaternion::LookRotation(AimDirection(from)));
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(rocketSize);
    sphere->SetIsTrigger(true);
    auto* rocket = go->AddComponent<Rocket>();
    rocket->speed = rocketSpeed;
    rocket->damage = rocketDamage;
    rocket->radius = explosionRadius;
    rocket->force = explosionForce;
    rocket->lifetime = rocketLifetime;
    rocket->layerMask = layerMask;
    rocket->owner = Shooter();
    rocket->explosionTemplate = explosionTemplate;
    // Gives the body its speed here, without waiting for the rocket's own Start.
    rb->SetVelocity(go->transform()->forward() * rocketSpeed);
    return rocket;
}

}  // namespace packages
