#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace packages {

// Hit points of a character or vehicle. Health is filled to maxHealth when the component
// starts, unless damage or healing already arrived; set currentHealth after that to start
// lower.
class Health : public engine::Behaviour {
public:
    float maxHealth = 100;
    float currentHealth = 100;

    // Once per death, when health reaches 0.
    engine::UIEvent<> onDead;
    // After every change of currentHealth made through this component, with the new value.
    engine::UIEvent<float> onHealthChanged;

    bool isDead() const { return dead_; }
    // Marks dead or alive without touching the health or raising onDead (a run-over
    // enemy, an enemy revived for reuse).
    void SetDead(bool dead) { dead_ = dead; }

    // Ignored once dead and for amounts that are not positive.
    void TakeDamage(float amount);
    // Up to maxHealth; does not revive.
    void AddHealth(float amount);
    // Full health, alive again.
    void ResetHealth();

    void Start() override;

private:
    void Changed();

    bool dead_ = false;
    bool touched_ = false;
};

}  // namespace packages
