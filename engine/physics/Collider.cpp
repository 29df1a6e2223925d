/*
 * Keeps a collider component and its record in the physics world in step. Enabling registers it,
 * while disabling or destruction removes it. In between, setters store their value and, if a
 * record exists, only raise dirty flags for the world to act on later.
 */
#include "engine/physics/Collider.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

Collider::~Collider() { Unregister(); }

void Collider::OnEnable() {
    world_ = &Engine::current().Service<PhysicsWorld>();
    world_->state().AddCollider(this);
}

void Collider::OnDisable() { Unregister(); }

void Collider::Unregister() {
    // A collider that was never enabled has neither pointer, so destroying it does nothing here.
    if (record_ && world_) world_->state().RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (record_) {
        record_->placementDirty = true;
        world_->state().changed = true;
    }
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

const std::shared_ptr<PhysicMaterial>& Collider::material() {
    if (!ownsMaterial_) {
        // Copies once. With ownsMaterial_ set, later calls return this same object until
        // SetSharedMaterial clears the flag.
        auto own = material_ ? std::make_shared<PhysicMaterial>(*material_) : std::make_shared<PhysicMaterial>();
        own->name += " (Instance)";
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return material_;
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    // Null must not count as owned, or material() would return null instead of building a default
    // one.
    ownsMaterial_ = material_ != nullptr;
}

void Collider::MarkShapeDirty() {
    if (record_) {
        record_->shapeDirty = true;
        world_->state().changed = true;
    }
}

Bounds Collider::bounds() const {
    if (!record_) return Bounds{};
    return ShapeBounds();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object; a disabled or dying body is passed over, so one further
    // up can be found.
    for (Transform* t = transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled() && !rb->destroyPending())
                return rb;
        }
    }
    return nullptr;
}

}  // namespace engine
