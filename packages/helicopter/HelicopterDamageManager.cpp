/*
 * Collisions feed ApplyDamage, which lowers health and tries the destruction; Update tries it
 * again every frame. TryDestroy is the one place that sets destroyed_, and Repair clears it so the
 * hull can be lost again.
 */
#include "packages/helicopter/HelicopterDamageManager.h"

#include <algorithm>

#include "engine/physics/Collision.h"
#include "packages/helicopter/HelicopterController.h"

namespace packages {

void HelicopterDamageManager::Awake() {
    if (!controller) controller = GetComponentInParent<HelicopterController>(true);
}

void HelicopterDamageManager::ApplyDamage(float amount) {
    // Written as a negated comparison so that NaN is rejected too.
    if (destroyed_ || !(amount > 0)) return;
    health = std::max(0.f, health - amount);
    TryDestroy();
}

void HelicopterDamageManager::Repair() {
    destroyed_ = false;
    health = maxHealth;
    if (explosionEffect) explosionEffect->SetActive(false);
}

void HelicopterDamageManager::TryDestroy() {
    if (destroyed_ || health > 0 || !readyToBeDestroyed) return;
    // Set before the event, so a listener that deals damage cannot trigger a second destruction.
    destroyed_ = true;
    if (controller) controller->EngineOff();
    if (explosionEffect) explosionEffect->SetActive(true);
    onDestroyed.Invoke();
}

// The flag is a plain field, so a hull lost in flight is settled here once it is set.
void HelicopterDamageManager::Update() {
    TryDestroy();
}

void HelicopterDamageManager::OnCollisionEnter(const engine::Collision& collision) {
    const float speed = collision.relativeVelocity.magnitude();
    // An impact at 13 with the default values costs (13 - 10) * 10 = 30 health.
    if (speed > crashSpeed) ApplyDamage((speed - crashSpeed) * crashDamage);
}

}  // namespace packages
