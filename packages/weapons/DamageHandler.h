#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace packages {

// What a weapon hurts: hit points that rockets, explosions and rams take away. At 0 the
// owner is destroyed, once: onDestroyed is raised, deathEffectTemplate (when registered)
// is created at the owner's pose and, with destroyObject, the owner is removed from the
// scene after destroyDelay seconds.
class DamageHandler : public engine::Behaviour {
public:
    float maxHealth = 100;
    float currentHealth = 100;
    bool destroyObject = false;
    float destroyDelay = 0;
    std::string deathEffectTemplate;

    engine::UIEvent<> onDestroyed;
    // After every hit that lands, with the health left.
    engine::UIEvent<float> onDamaged;

    bool isDestroyed() const { return destroyed_; }
    // Ignored once destroyed and for amounts that are not positive.
    void ApplyDamage(float amount);
    // Destroyed at once, whatever the health.
    void Kill();
    // Full health, whole again.
    void Revive();

private:
    void Die();

    bool destroyed_ = false;
};

}  // namespace packages
