#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UIEvent.h"

namespace packages {

// A rocket in flight: straight ahead at `speed`, ignoring gravity, until it touches a solid
// collider that is not its shooter's, or until `lifetime` runs out. It explodes there:
// damage falls off from `damage` at the point of impact (the object hit directly takes all
// of it) to nothing at `radius`, bodies in reach are pushed away with `force`, and the
// rocket is removed. Contact comes from its trigger sphere; a ray over each step's travel
// catches thin targets it would otherwise pass through between two steps.
class Rocket : public engine::Behaviour {
public:
    float speed = 60;
    float damage = 100;
    float radius = 4;
    // Impulse at the centre of the blast, falling off like the damage.
    float force = 500;
    float lifetime = 5;
    int layerMask = engine::Physics::DefaultRaycastLayers;
    // Never hit: the shooter's own body and everything under it.
    engine::Ref<engine::Transform> owner;
    // Optional effect created where it explodes.
    std::string explosionTemplate;

    // Once, with the point of the explosion.
    engine::UIEvent<engine::Vector3> onExploded;

    bool hasExploded() const { return exploded_; }
    void Explode(const engine::Vector3& point, engine::Collider* directHit = nullptr);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool Ignores(const engine::Collider* collider) const;

    bool exploded_ = false;
    float age_ = 0;
};

}  // namespace packages
