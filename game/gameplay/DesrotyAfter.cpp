/*
 * Handles the end of an enemy's life: timed destruction, a cash drop followed by hiding, and a
 * reset for reuse. Hide switches the object off, which leads to OnDisable, where pooled enemies
 * are revived and moved back.
 */
#include "game/gameplay/DesrotyAfter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/tps/Health.h"

namespace game {

void DesrotyAfter::OnEnable() {
    if (useAuto) engine::Destroy(gameObject(), time);
}

void DesrotyAfter::GiveCash() {
    // The enemy stays visible for five seconds after the drop, and hiding is scheduled even when
    // there is no cash template.
    Invoke(&DesrotyAfter::Hide, kHideSeconds);
    engine::Engine& engine = engine::Engine::current();
    if (engine.HasTemplate(Cash)) engine.Instantiate(Cash, transform()->position() + cashOffset);
}

void DesrotyAfter::Hide() { gameObject()->SetActive(false); }

void DesrotyAfter::OnDisable() {
    if (!isuseforai) return;
    // Melee and shooter enemies share the health, body and capsule of the character rig.
    if (isMeele || ISSHooter) Revive();
    if (FirstTransform) transform()->SetPositionAndRotation(FirstTransform->position(), FirstTransform->rotation());
}

void DesrotyAfter::Revive() {
    // Health is refilled before the dead flag is cleared, so the enemy is not marked alive with
    // its old health.
    if (auto* health = GetComponent<packages::Health>()) {
        health->AddHealth(health->maxHealth);
        health->SetDead(false);
    }
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
}

}  // namespace game
