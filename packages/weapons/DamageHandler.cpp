/*
 * Takes hit points away and runs the owner's death; ApplyDamage and Kill both end in Die, and
 * destroyed_ blocks them until Revive.
 */
#include "packages/weapons/DamageHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace packages {

void DamageHandler::ApplyDamage(float amount) {
    // The negated comparison refuses NaN too.
    if (destroyed_ || !(amount > 0)) return;
    currentHealth = std::max(0.f, currentHealth - amount);
    onDamaged.Invoke(currentHealth);
    if (currentHealth <= 0) Die();
}

void DamageHandler::Kill() {
    if (destroyed_) return;
    currentHealth = 0;
    Die();
}

void DamageHandler::Revive() {
    destroyed_ = false;
    currentHealth = maxHealth;
}

void DamageHandler::Die() {
    // An onDamaged listener may already have called Kill before ApplyDamage gets here.
    if (destroyed_) return;
    // Set before the listeners run, so one that calls Kill again returns at once.
    destroyed_ = true;
    engine::Engine& engine = engine::Engine::current();
    if (!deathEffectTemplate.empty() && engine.HasTemplate(deathEffectTemplate))
        engine.Instantiate(deathEffectTemplate, transform()->position(), transform()->rotation());
    // Removal is deferred, so the listeners still see the owner in place.
    if (destroyObject) engine.Destroy(gameObject(), destroyDelay);
    onDestroyed.Invoke();
}

}  // namespace packages
