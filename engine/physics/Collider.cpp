#include "engine/physics/Collider.h"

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
    for (Transform* t = transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled() && !rb->destroyPending())
                return rb;
        }
    }
    return nullptr;
}

}  // namespace engine
