/*
 * Flies a rocket and turns its first solid contact into a blast. FixedUpdate's ray and
 * OnTriggerEnter both lead to Explode, and exploded_ lets only the first of them act. Explode
 * gathers the damage targets and bodies before it touches them, then pushes, damages, creates the
 * effect, tells listeners and removes the rocket.
 */
#include "packages/weapons/Rocket.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "packages/weapons/DamageHandler.h"

namespace packages {

using engine::Vector3;

namespace {

// The share of the blast that reaches a collider: all of it at the point of impact,
// none at the edge of the blast.
float Reach(const engine::Collider& collider, const Vector3& point, float radius) {
    // Also keeps a zero radius out of the division below.
    if (radius <= 0) return 0;
    // Measured to the collider's nearest point, so a large object counts by its closest side. With
    // radius 4, a distance of 1 gives 1 - 1/4 = 0.75.
    const float d = Vector3::Distance(point, collider.ClosestPoint(point));
    return engine::Mathf::Clamp01(1 - d / radius);
}

// An object with several colliders in the blast is listed once with its largest share: 0.25 and
// 0.75 leave one entry of 0.75.
template <class T>
void KeepStrongest(std::vector<std::pair<T*, float>>& list, T* item, float share) {
    for (auto& entry : list)
        if (entry.first == item) {
            entry.second = std::max(entry.second, share);
            return;
        }
    list.emplace_back(item, share);
}

}  // namespace

void Rocket::Start() {
    if (auto* rb = GetComponent<engine::Rigidbody>())
        rb->SetVelocity(transform()->forward() * speed);
}

bool Rocket::Ignores(const engine::Collider* collider) const {
    // A null collider counts as ignored, so callers may dereference whatever gets past this test.
    if (!collider || collider->isTrigger()) return true;
    const engine::Transform* t = collider->transform();
    if (t->IsChildOf(transform())) return true;
    return owner && t->IsChildOf(owner.get());
}

void Rocket::FixedUpdate() {
    if (exploded_) return;
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    if (age_ >= lifetime) {
        // Stops a late trigger contact from setting off a blast while the removal is pending.
        exploded_ = true;
        engine::Destroy(gameObject());
        return;
    }
    engine::Transform* tr = transform();
    const Vector3 forward = tr->forward();
    // Restores full speed along the nose, whatever forces did to the velocity since the last step.
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetVelocity(forward * speed);
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(tr->position(), forward, speed * dt, layerMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
        if (Ignores(hit.collider)) continue;
        Explode(hit.point, hit.collider);
        return;
    }
}

void Rocket::OnTriggerEnter(engine::Collider* other) {
    if (exploded_ || Ignores(other)) return;
    Explode(other->ClosestPoint(transform()->position()), other);
}

void Rocket::Explode(const Vector3& point, engine::Collider* directHit) {
    if (exploded_) return;
    exploded_ = true;

    std::vector<std::pair<DamageHandler*, float>> victims;
    std::vector<std::pair<engine::Rigidbody*, float>> bodies;
    // Entered with a full share up front, so the direct target is hurt even when radius is 0 or
    // the overlap query does not return it.
    if (directHit && !Ignores(directHit))
        if (auto* target = directHit->GetComponentInParent<DamageHandler>())
            victims.emplace_back(target, 1.f);
    for (engine::Collider* c : engine::Physics::OverlapSphere(
             point, radius, layerMask, engine::QueryTriggerInteraction::Ignore)) {
        if (Ignores(c)) continue;
        const float share = c == directHit ? 1.f : Reach(*c, point, radius);
        if (share <= 0) continue;
        if (auto* target = c->GetComponentInParent<DamageHandler>())
            KeepStrongest(victims, target, share);
        if (auto* rb = c->attachedRigidbody(); rb && !rb->isKinematic())
            KeepStrongest(bodies, rb, share);
    }

    for (auto& [rb, share] : bodies) {
        Vector3 away = rb->worldCenterOfMass() - point;
        // A body centred on the point has no direction away from it, so it is pushed upward.
        away = away.sqrMagnitude() > 1e-8f ? away.normalized() : Vector3::up();
        rb->AddForce(away * (force * share), engine::ForceMode::Impulse);
    }
    // ApplyDamage runs listeners and may remove objects, so the pushes on the raw body pointers
    // are finished first.
    for (auto& [target, share] : victims) target->ApplyDamage(damage * share);

    engine::Engine& engine = engine::Engine::current();
    if (!explosionTemplate.empty() && engine.HasTemplate(explosionTemplate))
        engine.Instantiate(explosionTemplate, point, engine::Quaternion::identity());
    onExploded.Invoke(point);
    engine.Destroy(gameObject());
}

}  // namespace packages
