#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace packages {

class HelicopterController;

// A helicopter's hull. Hard impacts wear it down: a collision whose relative speed exceeds
// crashSpeed costs crashDamage per unit of speed above it. Once the hull is gone the
// helicopter is destroyed, but only while it is readyToBeDestroyed: a helicopter being
// flown is kept whole until its pilot has left (the flag is set again), and is destroyed
// then. Destruction stops the engine, shows explosionEffect and raises onDestroyed, once.
class HelicopterDamageManager : public engine::Behaviour {
public:
    float maxHealth = 100;
    float health = 100;
    float crashSpeed = 10;
    float crashDamage = 10;
    bool readyToBeDestroyed = true;
    // Found on the object or among the parents when unset.
    engine::Ref<HelicopterController> controller;
    engine::Ref<engine::GameObject> explosionEffect;
    engine::UIEvent<> onDestroyed;

    bool isDestroyed() const { return destroyed_; }
    // Ignored once destroyed and for amounts that are not positive.
    void ApplyDamage(float amount);
    // Full hull, whole again.
    void Repair();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void TryDestroy();

    bool destroyed_ = false;
};

}  // namespace packages
