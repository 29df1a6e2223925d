/*
 * Tracks hit points and reports changes through events.
 */
#include "packages/tps/Health.h"

#include <algorithm>

namespace packages {

void Health::Start() {
    if (!touched_) currentHealth = maxHealth;
}

void Health::Changed() {
    touched_ = true;
    onHealthChanged.Invoke(currentHealth);
}

void Health::TakeDamage(float amount) {
    // Written as a negated comparison so that NaN is rejected too.
    if (dead_ || !(amount > 0)) return;
    currentHealth = std::max(0.f, currentHealth - amount);
    const bool dies = currentHealth <= 0;
    // Set before the events, so a handler that deals more damage returns early and onDead is not
    // raised twice.
    if (dies) dead_ = true;
    Changed();
    if (dies) onDead.Invoke();
}

void Health::AddHealth(float amount) {
    if (!(amount > 0)) return;
    currentHealth = std::min(maxHealth, currentHealth + amount);
    Changed();
}

void Health::ResetHealth() {
    dead_ = false;
    currentHealth = maxHealth;
    Changed();
}

}  // namespace packages
