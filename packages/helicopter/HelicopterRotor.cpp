/*
 * Eases speed_ towards maxSpeed or zero each frame and turns the transform by it; a missing,
 * disabled or switched-off controller counts as not driven.
 */
#include "packages/helicopter/HelicopterRotor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "packages/helicopter/HelicopterController.h"

namespace packages {

void HelicopterRotor::Awake() {
    if (!controller) controller = GetComponentInParent<HelicopterController>(true);
}

void HelicopterRotor::OnDisable() {
    speed_ = 0;
}

void HelicopterRotor::Update() {
    // Repeats Awake's search, so a rotor attached to its helicopter later still finds the
    // controller.
    if (!controller) controller = GetComponentInParent<HelicopterController>(true);
    const bool driven = controller && controller->isActiveAndEnabled() && controller->isEngineOn();
    const float dt = engine::Time::deltaTime();
    // With the defaults, a 0.02 s frame changes the speed by 1200 * 0.02 / 2 = 12 degrees per
    // second.
    speed_ = engine::Mathf::MoveTowards(speed_, driven ? maxSpeed : 0.f,
                                        maxSpeed * dt / std::max(spinUpTime, 1e-3f));
    if (speed_ > 0) transform()->Rotate(axis, speed_ * dt, engine::Space::Self);
}

}  // namespace packages
