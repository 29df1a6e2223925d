/*
 * Keeps a Bullet world in step with the engine's colliders and rigidbodies. Registration only
 * creates or marks records; Sync later turns their flags and the transforms' version numbers into
 * Bullet objects, shapes and poses, and recycles dead records. Step runs Sync, hands pending moves
 * and forces to Bullet, simulates once, writes poses back to the transforms and then dispatches
 * the collected pairs. A body's Bullet pose is its pivot (the transform's pose) times its frame
 * (the mass centre relative to the pivot), so both directions must use the same frame. The flags
 * inSync, stepping and dispatching keep these phases from re-entering one another.
 */
#include "engine/physics/detail/WorldState.h"
#include "engine/physics/detail/BulletMemory.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

namespace {

// Contacts of solid objects get their values from the colliders' materials in
// CombineMaterials; these only fill what Bullet stores before that call.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

const PhysicMaterial kDefaultMaterial;
// Must stay equal to the friction in kDefaultMaterial: pairs without any material skip
// CombineMaterials and use the average of this value instead.
constexpr btScalar kDefaultFriction = 0.6f;
// Contacts approaching slower than this do not bounce, so that bouncy bodies settle.
constexpr btScalar kBounceThreshold = 2;
// A contact point sliding slower than this holds with the static friction.
constexpr btScalar kStickSpeed = 0.01f;

// The wrapper's shape is the collider's own, also inside a compound.
const PhysicMaterial& MaterialOf(const btCollisionObjectWrapper* w) {
    // The record comes from the child shape, not from the collision object, so each collider of a
    // compound body can have its own material. A shape without a record, a removed collider and a
    // collider without a material all end at the default.
    const auto* c = static_cast<const ColliderRecord*>(w->getCollisionShape()->getUserPointer());
    const PhysicMaterial* m = c && c->collider ? c->collider->sharedMaterial().get() : nullptr;
    return m ? *m : kDefaultMaterial;
}

// Velocity of the object's surface at a world point, spin included. Objects that are not rigid
// bodies, such as static colliders, fail the upcast and count as standing still.
btVector3 VelocityAt(const btCollisionObject* o, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(o);
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

// Negative friction counts as none. NaN also gives 0, because the comparison is false for it.
float Friction(float f) { return f > 0 ? f : 0; }
float Bounciness(float b) { return std::clamp(b, 0.f, 1.f); }

// Bullet calls this for every contact point it adds or refreshes on a pair where one side
// has CF_CUSTOM_MATERIAL_CALLBACK: a solid object with a material on one of its colliders
// (see RefreshMaterialCallbacks).
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const PhysicMaterial& a = MaterialOf(w0);
    const PhysicMaterial& b = MaterialOf(w1);
    // One mode serves both friction values, so the static and dynamic results of a pair are
    // combined by the same rule.
    const PhysicMaterialCombine frictionMode = PhysicMaterial::Stronger(a.frictionCombine, b.frictionCombine);
    btScalar friction =
        PhysicMaterial::Combine(Friction(a.dynamicFriction), Friction(b.dynamicFriction), frictionMode);
    const btScalar still =
        PhysicMaterial::Combine(Friction(a.staticFriction), Friction(b.staticFriction), frictionMode);
    // The sliding speed matters only when the two values differ, so equal ones skip the velocity
    // work.
    if (still != friction) {
        const btVector3& p = cp.getPositionWorldOnB();
        const btVector3 v = VelocityAt(w0->getCollisionObject(), p) - VelocityAt(w1->getCollisionObject(), p);
        // Removing the part along the normal leaves the tangential motion. With v = (0.005, -3, 0)
        // and normal (0, 1, 0) the rest is (0.005, 0, 0); its squared length 0.000025 is below
        // 0.0001, so the static value applies however fast the bodies approach.
        const btVector3 sliding = v - cp.m_normalWorldOnB * cp.m_normalWorldOnB.dot(v);
        if (sliding.length2() < kStickSpeed * kStickSpeed) friction = still;
    }
    cp.m_combinedFriction = friction;
    cp.m_combinedRestitution = PhysicMaterial::Combine(Bounciness(a.bounciness), Bounciness(b.bounciness),
                                                       PhysicMaterial::Stronger(a.bounceCombine, b.bounceCombine));
    // Bullet does not use the result; the values written into the contact point are what count.
    return false;
}

// Both sides must agree. For layers 2 and 5, bit 5 of the first mask and bit 2 of the second must
// be set; clearing either one separates the pair.
bool LayersCollide(const ColliderRecord* a, const ColliderRecord* b) {
    return ((a->mask >> b->layer) & 1u) && ((b->mask >> a->layer) & 1u);
}

// Compound children on different layers are filtered one by one; the shapes carry their
// records.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderRecord*>(b->getUserPointer());
    // A shape without a record has no layer to test, so the pair is let through.
    if (!ca || !cb) return true;
    return LayersCollide(ca, cb);
}

// What PairFilter needs to know about one side of a pair. The defaults describe a solid object
// with no body, which is also how an object with an unknown user index is treated.
struct ObjectInfo {
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool dynamicSolid = false;
};

// The user index says which record type the user pointer holds, so the two must be set together
// wherever an object is prepared. A body's own object reports no trigger, since its triggers are
// separate objects that report the same body through their collider record.
ObjectInfo InfoOf(const btCollisionObject* o) {
    ObjectInfo info;
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
        info.body = b;
        info.dynamicSolid = !b->kinematic;
    } else if (o->getUserIndex() == kColliderObject) {
        const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
        info.body = c->body;
        info.trigger = c->trigger;
    }
    return info;
}

// Pairs worth a narrow phase: anything against a dynamic body, and triggers against
// anything when one side has a body (kinematic counts). A body never meets its own triggers.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // A custom filter replaces Bullet's own group and mask test, so that test is repeated here
        // in both directions. A body without solid children has group 0 and mask 0 and is turned
        // away at this point.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const ObjectInfo a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectInfo b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // Also covers two triggers of one body, not just a trigger against its body's solid shape.
        if (a.body && a.body == b.body) return false;
        if (a.dynamicSolid || b.dynamicSolid) return true;
        // A kinematic body against a static trigger passes. Two static triggers fail because
        // neither has a body, and two solid kinematic bodies fail because neither is a trigger.
        return (a.trigger || b.trigger) && (a.body || b.body);
    }
};

// Compares bits rather than values: 0 and -0 count as different, which costs one extra shape
// build, while an unchanged NaN counts as equal and does not force a rebuild at every sync.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// Exact comparison is enough because RelativePose gives identical bits for identical local values.
// A quaternion and its negation count as different although they turn the same way, which only
// causes an unneeded update.
bool SameTransform(const btTransform& a, const btTransform& b) {
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return a.getOrigin() == b.getOrigin() && qa.x() == qb.x() && qa.y() == qb.y() && qa.z() == qb.z() &&
           qa.w() == qb.w();
}

// Layer 3 gives 8. The shift is unsigned, so layer 31 simply sets the top bit; the filters only
// use the result bitwise, so its sign does not matter. Layers must lie in 0 to 31.
int GroupOf(int layer) { return static_cast<int>(1u << layer); }

void SetMaterialCallback(btCollisionObject& o, bool on) {
    const int flags = o.getCollisionFlags();
    const int wanted = on ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                          : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (wanted != flags) o.setCollisionFlags(wanted);
}

}  // namespace

WorldState::WorldState() {
    EnsureBulletMemoryPool();
    // These hooks are Bullet globals, not members of a world, so every world in the process shares
    // them. They must therefore work without any state of this object, which is why the callbacks
    // find everything through user pointers.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gContactAddedCallback = &CombineMaterials;
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;

    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to these parts and does not own them, so they must be created
    // before it and outlive it.
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(ToBt(gravity));
    world->getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
    // Static objects stay asleep and are refreshed by hand when they move.
    world->setForceUpdateAllAabbs(false);
    // Installed before any object is added, so that no pair enters the cache unfiltered. The cache
    // does not own the filter.
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Every layer collides with every other until a mask is changed; Sync copies these masks into
    // the collider records.
    for (auto& m : layerMasks) m = ~0u;

    querySphere = std::make_unique<btSphereShape>(btScalar(1));
    queryObject = std::make_unique<btCollisionObject>();
    queryObject->setCollisionShape(querySphere.get());

    raw.reserve(256);
    current.reserve(128);
    previous.reserve(128);
    contacts.reserve(256);
    events.reserve(128);
    scratch.contacts.reserve(16);
}

WorldState::~WorldState() {
    // The world detaches every object it still holds, so it goes while they exist.
    world.reset();
}

// ---- registration ------------------------------------------------------------------------

void WorldState::AddCollider(Collider* c) {
    std::unique_ptr<ColliderRecord> rec;
    // Records are recycled, so switching colliders off and on need not allocate new ones. The
    // reset makes a reused record start out like a fresh one.
    if (spareColliders.empty()) {
        rec = std::make_unique<ColliderRecord>();
    } else {
        rec = std::move(spareColliders.back());
        spareColliders.pop_back();
        *rec = ColliderRecord{};
    }
    rec->collider = c;
    rec->transform = c->transform();
    rec->gameObject = c->gameObject();
    rec->id = c->id();
    rec->seq = c->sequence();
    // The vector holds owning pointers, so the record itself stays in place when the vector grows
    // and this raw pointer remains valid. No Bullet object exists yet; Sync builds it.
    c->record_ = rec.get();
    colliders.push_back(std::move(rec));
    changed = true;
}

void WorldState::RemoveCollider(Collider* c) {
    ColliderRecord* rec = c->record_;
    if (!rec) return;
    // The record outlives the collider: its Bullet object may still be in the world, and a body
    // may still list it. Clearing the back pointer makes a second removal do nothing.
    rec->dead = true;
    rec->collider = nullptr;
    c->record_ = nullptr;
    ++c->epoch_;
    // Besides asking for the cleanup, this keeps Sync from walking its watch lists, which still
    // point at the removed collider's transform and game object.
    deadPending = true;
    changed = true;
}

void WorldState::AddBody(Rigidbody* rb) {
    std::unique_ptr<BodyRecord> rec;
    if (spareBodies.empty()) {
        rec = std::make_unique<BodyRecord>();
    } else {
        // A body switched off and on again (a pooled traffic car) keeps its lists' room.
        rec = std::move(spareBodies.back());
        spareBodies.pop_back();
        std::vector<ColliderRecord*> children = std::move(rec->children);
        std::vector<ColliderRecord*> triggers = std::move(rec->triggers);
        *rec = BodyRecord{};
        // clear keeps the capacity and reads no element, which matters because the old entries may
        // point at records that have since been recycled.
        children.clear();
        triggers.clear();
        rec->children = std::move(children);
        rec->triggers = std::move(triggers);
    }
    rec->rb = rb;
    rec->transform = rb->transform();
    rec->id = rb->id();
    rec->seq = rb->sequence();
    // An empty compound gives the body a shape to be constructed with. RebuildBody replaces it
    // once the colliders that belong to the body are known.
    rec->compound = std::make_unique<btCompoundShape>(false, 0);
    // There is no motion state: poses are set directly on the body and WriteBack reads them from
    // it. The inertia of 1 is a placeholder that ApplyBodySettings overwrites.
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, rec->compound.get(), btVector3(1, 1, 1));
    info.m_friction = kDefaultFriction;
    info.m_restitution = 0;
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex(kBodyObject);
    rec->kinematic = rb->isKinematic_;
    rec->body->setLinearVelocity(ToBt(rb->velocity_));
    rec->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    rb->record_ = rec.get();
    bodies.push_back(std::move(rec));
    // Colliders below this transform may already be in the world as static objects or belong to a
    // body higher up, so each of them has to look up its body again.
    topologyDirty = true;
    changed = true;
}

void WorldState::RemoveBody(Rigidbody* rb) {
    BodyRecord* rec = rb->record_;
    if (!rec) return;
    // A body that comes back carries on with the motion it had.
    rb->velocity_ = ToEngine(rec->body->getLinearVelocity());
    rb->angularVelocity_ = ToEngine(rec->body->getAngularVelocity());
    // The Bullet body stays in the world until the next Sync takes it out and recycles the record.
    rec->dead = true;
    rec->rb = nullptr;
    rb->record_ = nullptr;
    deadPending = true;
    changed = true;
}

// The search starts at the collider's own object and walks up, so the nearest registered body
// wins: a collider under a child body belongs to the child, not to the parent's body. Bodies
// without a record are passed over, and null means the collider is static.
BodyRecord* WorldState::FindBodyRecord(const Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_ && !rb->record_->dead)
                return rb->record_;
        }
    }
    return nullptr;
}

// ---- objects ---------------------------------------------------------------------------

void WorldState::RemoveObject(ColliderRecord& c) {
    if (c.inWorld) {
        world->removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
}

void WorldState::AddStaticObject(ColliderRecord& c) {
    // Bullet takes the group and mask only when an object is added, so a change of layer or
    // trigger state needs a removal and a new entry.
    RemoveObject(c);
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c.object.get();
    o->setCollisionShape(c.shape.get());
    o->setUserPointer(&c);
    o->setUserIndex(kColliderObject);
    o->setFriction(kDefaultFriction);
    o->setRestitution(0);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // The state is forced because sleeping static objects keep Bullet from refreshing their bounds
    // at each step; UpdateStaticPose does that by hand.
    o->forceActivationState(ISLAND_SLEEPING);
    // The pose must be set before the object enters, since the world computes its first bounds
    // from it. inWorld is still false here, so no separate bounds update is made.
    UpdateStaticPose(c);
    world->addCollisionObject(o, GroupOf(c.layer), static_cast<int>(c.mask));
    c.inWorld = true;
}

void WorldState::UpdateStaticPose(ColliderRecord& c) {
    if (!c.object) return;
    // Tells PreStep to wake the triggers of resting bodies for one step, so that they notice the
    // new or moved object.
    staticsChanged = true;
    Transform* t = c.collider->transform();
    btTransform pose = MakeTransform(t->rotation(), t->position());
    // relPose holds only the scaled centre for a static collider. With the transform at (10, 0,
    // 0), scale 2 and local centre (0, 1, 0), the offset is (0, 2, 0) and the unrotated object
    // lands at (10, 2, 0).
    pose.setOrigin(pose * c.relPose.getOrigin());
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    if (c.inWorld) world->updateSingleAabb(c.object.get());
}

// Pose of the collider's centre in the pivot space of its body. The walk up collects the
// transforms below the body, and the loop then composes them from the top down. With body scale 2
// and a child at local (1, 0, 0) with scale 1 and centre (0, 1, 0), the position becomes (2, 0, 0)
// and then (2, 2, 0).
btTransform WorldState::RelativePose(const ColliderRecord& c) const {
    // Composed from local values only, so a body that moves or teleports leaves it
    // bit-for-bit unchanged.
    Transform* top = c.body ? c.body->rb->transform() : nullptr;
    Transform* chain[32];
    int depth = 0;
    Transform* t = c.collider->transform();
    for (; t && t != top && depth < 32; t = t->parent()) chain[depth++] = t;
    Vector3 position{};
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = top ? top->lossyScale() : Vector3::one();
    if (!top) {
        // Static colliders keep only their centre here (in the object's scaled frame).
        scale = c.collider->transform()->lossyScale();
        depth = 0;
    }
    for (int i = depth - 1; i >= 0; --i) {
        position = position + rotation * Vector3::Scale(scale, chain[i]->localPosition());
        rotation = rotation * chain[i]->localRotation();
        scale = Vector3::Scale(scale, chain[i]->localScale());
    }
    position = position + rotation * Vector3::Scale(scale, c.collider->localCenter());
    return MakeTransform(rotation, position);
}

// ---- bodies ----------------------------------------------------------------------------

btTransform WorldState::PivotOf(const BodyRecord& b) const { return b.body->getWorldTransform() * b.frame.inverse(); }

void WorldState::ApplyBodySettings(BodyRecord& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    const bool kinematic = rb->isKinematic_;
    // Bullet treats mass 0 as immovable, which a kinematic body needs. For the others unitInertia
    // is the inertia per unit of mass, so a new mass only scales it and needs no rebuild.
    if (kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body->setMassProps(rb->mass_, b.unitInertia * rb->mass_);
    }
    // setMassProps marks a body of mass 0 as static, so both flags are cleared after it and the
    // kinematic one is set again. Left in place, the static flag would stop the world from
    // treating a kinematic body as one that moves.
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    if (kinematic) {
        // A kinematic body must not fall asleep, or its moves would not be followed. When it turns
        // dynamic again the state has to be forced back, because a plain state change cannot leave
        // DISABLE_DEACTIVATION.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    // Without this flag, adding the body to the world would overwrite its gravity with the world's
    // and undo useGravity.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb->useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    body->setDamping(0, 0);
    body->setLinearFactor(ToBt(rb->LinearFactor()));
    body->setAngularFactor(ToBt(rb->AngularFactor()));
    // The threshold is kinetic energy per unit of mass, v * v / 2, while Bullet wants a speed. A
    // threshold of 0.005 gives sqrt(0.01) = 0.1. Negative values count as 0.
    const btScalar sleep = std::sqrt(2 * std::max(rb->sleepThreshold_, 0.f));
    body->setSleepingThresholds(sleep, sleep);
    body->updateInertiaTensor();
    b.kinematic = kinematic;
}

void WorldState::ApplyCcd(BodyRecord& b) {
    b.ccdMode = b.rb->collisionDetectionMode;
    btRigidBody* body = b.body.get();
    // A motion threshold of 0 turns Bullet's swept test off. A body without children has no useful
    // bounds to derive a sphere from.
    if (b.ccdMode == CollisionDetectionMode::Discrete || b.children.empty()) {
        body->setCcdMotionThreshold(0);
        body->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 lo, hi;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    // The thinnest side decides, since that is how far a body can move before it may skip past
    // something. A smallest side of 1 sweeps once a step covers more than 0.5, with a sphere of
    // radius 0.4 that stays inside the bounds.
    const btScalar smallest = std::min(size.x(), std::min(size.y(), size.z()));
    body->setCcdMotionThreshold(smallest * btScalar(0.5));
    body->setCcdSweptSphereRadius(smallest * btScalar(0.4));
}

void WorldState::BuildCompound(BodyRecord& b) {
    // Mass spreads over the solid colliders by volume; inertia is the diagonal of the
    // combined tensor in the pivot frame.
    Rigidbody* rb = b.rb;
    float totalVolume = 0;
    for (const ColliderRecord* c : b.children) totalVolume += c->volume;
    Vector3 com{};
    if (rb->customCenterOfMass_) {
        com = rb->centerOfMass_;
    } else if (totalVolume > 0) {
        // Volumes 1 and 3 at x = 0 and x = 4 put the centre at 0 * 0.25 + 4 * 0.75 = 3. Without
        // any volume the centre stays at the pivot.
        for (const ColliderRecord* c : b.children) com += ToEngine(c->relPose.getOrigin()) * (c->volume / totalVolume);
    }
    btVector3 unit(1, 1, 1);
    if (totalVolume > 0) {
        unit.setValue(0, 0, 0);
        for (const ColliderRecord* c : b.children) {
            const btScalar w = c->volume / totalVolume;
            btVector3 local;
            c->shape->calculateLocalInertia(1, local);
            const btMatrix3x3& r = c->relPose.getBasis();
            const btVector3 d = c->relPose.getOrigin() - ToBt(com);
            for (int k = 0; k < 3; ++k) {
                btScalar rotated = 0;
                for (int j = 0; j < 3; ++j) rotated += r[k][j] * r[k][j] * local[j];
                // First the child's inertia turned into the pivot's axes, then the parallel axis
                // term for its distance from the mass centre. A child holding all the mass at d =
                // (2, 0, 0) adds 4 - 4 = 0 about x and 4 about y and z.
                unit[k] += w * (rotated + d.length2() - d[k] * d[k]);
            }
        }
    }
    b.unitInertia = unit;
    b.frame = btTransform(btQuaternion::getIdentity(), ToBt(com));

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
    // Bullet takes the body's origin as its mass centre, so the children are shifted until the
    // computed centre lies at the origin.
    const btTransform shift = b.frame.inverse();
    for (ColliderRecord* c : b.children) compound->addChildShape(shift * c->relPose, c->shape.get());
    b.body->setCollisionShape(compound.get());
    // The old compound is parked only after the body points at the new one; Sync frees it at its
    // end.
    if (b.compound) graveyard.push_back(std::move(b.compound));
    b.compound = std::move(compound);
}

// Builds the body's shape, mass, pose and filter anew from the colliders whose record names it. It
// relies on Sync having settled each collider's body, trigger state, layer and shape before.
void WorldState::RebuildBody(BodyRecord& b) {
    btRigidBody* body = b.body.get();
    if (b.inWorld) {
        world->removeRigidBody(body);
        b.inWorld = false;
    }
    // Uses the old list, so this must happen before it is cleared. Triggers that still belong to
    // the body are added again further down.
    for (ColliderRecord* t : b.triggers) RemoveObject(*t);
    b.children.clear();
    b.triggers.clear();
    for (auto& cp : colliders) {
        ColliderRecord& c = *cp;
        if (c.dead || c.body != &b) continue;
        c.relPose = RelativePose(c);
        (c.trigger ? b.triggers : b.children).push_back(&c);
    }

    Rigidbody* rb = b.rb;
    // A lone solid collider needs no compound: its own shape is used and the body's frame is the
    // collider's pose, rotation included. A custom mass centre rules this out, because Bullet
    // would put the centre at the shape's origin.
    b.direct = b.children.size() == 1 && !rb->customCenterOfMass_;
    if (b.direct) {
        ColliderRecord* c = b.children.front();
        b.frame = c->relPose;
        c->shape->calculateLocalInertia(1, b.unitInertia);
        body->setCollisionShape(c->shape.get());
        if (b.compound) graveyard.push_back(std::move(b.compound));
    } else {
        BuildCompound(b);
    }
    b.com = ToEngine(b.frame.getOrigin());
    // Bullet reads a zero inertia as infinite, which would stop all turning about that axis, so
    // very flat or thin shapes get a small floor.
    for (int k = 0; k < 3; ++k) b.unitInertia[k] = std::max(b.unitInertia[k], btScalar(1e-6));

    // Runs before the body is added, because the world looks at the static flag and the gravity
    // flag at that moment.
    ApplyBodySettings(b);
    Transform* t = rb->transform();
    const btTransform pose = MakeTransform(t->rotation(), t->position()) * b.frame;
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->updateInertiaTensor();

    int group = 0, mask = 0;
    // The body can meet whatever at least one child can: children on layers 0 and 3 give group 1 |
    // 8 = 9. This is wider than each single child allows, and ChildShapesCollide narrows it again
    // for compounds.
    for (const ColliderRecord* c : b.children) {
        group |= GroupOf(c->layer);
        mask |= static_cast<int>(c->mask);
    }
    world->addRigidBody(body, group, mask);
    b.inWorld = true;
    // A sleep request made before the body was in the world is carried out here, once. Zero
    // velocities go with it, so the body has no leftover motion when it wakes.
    if (!b.kinematic && rb->sleepRequested_) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(ISLAND_SLEEPING);
    }
    rb->sleepRequested_ = false;
    ApplyCcd(b);

    const btTransform pivot = PivotOf(b);
    for (ColliderRecord* c : b.triggers) {
        if (!c->object) c->object = std::make_unique<btCollisionObject>();
        btCollisionObject* o = c->object.get();
        o->setCollisionShape(c->shape.get());
        o->setUserPointer(c);
        o->setUserIndex(kColliderObject);
        // Carried triggers are kinematic objects without contact response: they follow the body by
        // hand, report overlaps and push nothing.
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(DISABLE_DEACTIVATION);
        o->setWorldTransform(pivot * c->relPose);
        o->setInterpolationWorldTransform(pivot * c->relPose);
        world->addCollisionObject(o, GroupOf(c->layer), static_cast<int>(c->mask));
        c->inWorld = true;
        c->objectDirty = false;
    }
    b.rebuild = false;
}

void WorldState::TeleportBody(BodyRecord& b) {
    Transform* t = b.rb->transform();
    btRigidBody* body = b.body.get();
    const btTransform pose = MakeTransform(t->rotation(), t->position()) * b.frame;
    body->setWorldTransform(pose);
    // Setting the interpolation pose too makes the move a jump. Otherwise Bullet would derive a
    // velocity from the distance for a kinematic body.
    body->setInterpolationWorldTransform(pose);
    // The world space inertia depends on the rotation, so it is refreshed whenever the pose is set
    // by hand.
    body->updateInertiaTensor();
    if (b.inWorld) world->updateSingleAabb(body);
    // The body may have been placed in the air or inside something, so it must not sleep on.
    if (!b.kinematic) body->activate(true);
}

bool WorldState::ReframeSingle(BodyRecord& b, const ColliderRecord& c) {
    // The simulated frame of such a body is its collider's pose, so a collider that moves
    // against the body (a vehicle's body frame turning under a fixed-rotation body) only
    // moves that frame; leaving and re-entering the world would cost allocations each step.
    if (!b.direct || !b.inWorld || b.rebuild || b.children.size() != 1 || b.children.front() != &c) return false;
    // The pivot must be taken with the old frame, before the next line replaces it. Computed
    // afterwards it would come out displaced by the difference between the two frames.
    const btTransform pivot = PivotOf(b);
    b.frame = c.relPose;
    b.com = ToEngine(b.frame.getOrigin());
    btRigidBody* body = b.body.get();
    const btTransform pose = pivot * b.frame;
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->updateInertiaTensor();
    world->updateSingleAabb(body);
    if (!b.kinematic) body->activate(true);
    // The pivot stays where it was, and with it the triggers the body carries.
    return true;
}

void WorldState::UpdateTriggerObjects(BodyRecord& b) {
    if (b.triggers.empty()) return;
    const btTransform pivot = PivotOf(b);
    for (ColliderRecord* c : b.triggers) {
        // poseStamp grows whenever the body's pose changes, and bodyPoseSeen holds the stamp last
        // applied to this trigger. Equal numbers mean it already stands right, so repeated calls
        // cost little.
        if (c->bodyPoseSeen == b.poseStamp || !c->object) continue;
        c->object->setWorldTransform(pivot * c->relPose);
        c->object->setInterpolationWorldTransform(pivot * c->relPose);
        if (c->inWorld) world->updateSingleAabb(c->object.get());
        c->bodyPoseSeen = b.poseStamp;
    }
}

void WorldState::SetGravity(const Vector3& g) {
    gravity = g;
    world->setGravity(ToBt(g));
    for (auto& b : bodies) {
        if (b->dead || !b->rb) continue;
        // Bodies do not follow the world's gravity by themselves because of
        // BT_DISABLE_WORLD_GRAVITY, so each is given the new value. Sleeping ones that use it are
        // woken, or they would rest on under the old conditions.
        b->body->setGravity(b->rb->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
        if (b->rb->useGravity_ && !b->kinematic) b->body->activate();
    }
}

// ---- synchronisation --------------------------------------------------------------------

void WorldState::RefreshWatches() {
    colliderWatch.clear();
    bodyWatch.clear();
    for (const auto& c : colliders)
        if (!c->dead) colliderWatch.push_back({c->transform, c->version, c->gameObject, c->layer});
    for (const auto& b : bodies)
        if (!b->dead) bodyWatch.push_back({b->transform, b->version});
    quietChanges = Transform::changes();
}

void WorldState::Sync(bool query) {
    // While a step runs, the transforms and the Bullet bodies are out of step on purpose, and a
    // nested call would work on half updated records.
    if (inSync || stepping) return;
    if (!changed && !deadPending && !topologyDirty && !matrixDirty) {
        // A query between steps (a city's cars each looking ahead) mostly finds nothing moved.
        if (query && Transform::changes() == quietChanges) return;
        bool moved = false;
        for (const ColliderWatch& w : colliderWatch) {
            // A query ignores layer changes here, so a changed layer alone waits for the next full
            // sync or for another change that starts one.
            if (w.transform->version() != w.version || (!query && w.gameObject->layer() != w.layer)) {
                moved = true;
                break;
            }
        }
        for (std::size_t i = 0; !moved && i < bodyWatch.size(); ++i)
            moved = bodyWatch[i].transform->version() != bodyWatch[i].version;
        if (!moved) {
            // The transforms that did change are not ours. Remembering the counter lets following
            // queries return at once until some transform changes again.
            if (query) quietChanges = Transform::changes();
            return;
        }
    }
    inSync = true;

    if (deadPending) {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            if (!b.dead) continue;
            if (b.inWorld) {
                world->removeRigidBody(b.body.get());
                b.inWorld = false;
            }
            // Colliders of a dead body still point at its record. This makes each of them find
            // another body or become static before the record is recycled.
            topologyDirty = true;
        }
        for (auto& cp : colliders) {
            ColliderRecord& c = *cp;
            if (!c.dead) continue;
            RemoveObject(c);
            if (c.body) c.body->rebuild = true;
        }
    }

    const bool everything = topologyDirty || matrixDirty;
    // Counts parent changes anywhere, so it only says that this collider's body may differ;
    // together with a moved transform it is reason enough to search again.
    const bool reparented = Transform::parentChanges() != seenParentChanges;
    seenParentChanges = Transform::parentChanges();
    for (auto& cp : colliders) {
        ColliderRecord& c = *cp;
        if (c.dead) continue;
        Transform* t = c.transform;
        const std::uint64_t version = t->version();
        const bool moved = version != c.version;
        const int layer = c.gameObject->layer();
        if (!everything && !moved && layer == c.layer && !c.placementDirty && !c.shapeDirty && !c.objectDirty) continue;
        Collider* col = c.collider;
        if (topologyDirty || (moved && reparented) || c.placementDirty) {
            BodyRecord* body = FindBodyRecord(col);
            const bool trigger = col->isTrigger();
            if (c.placementDirty || body != c.body || trigger != c.trigger) {
                // Both bodies are rebuilt: the old one to drop the collider, the new one to take
                // it in. The collider's own object leaves the world first, since it may not be
                // needed any more.
                if (c.body) c.body->rebuild = true;
                RemoveObject(c);
                c.body = body;
                c.trigger = trigger;
                c.placementDirty = false;
                c.objectDirty = true;
                if (body) body->rebuild = true;
            }
        }
        if (layer != c.layer || matrixDirty) {
            c.layer = layer;
            // The mask is copied into the record, so a change in layerMasks takes effect only when
            // matrixDirty makes every collider pass here.
            c.mask = layerMasks[layer];
            c.objectDirty = true;
            if (c.body) c.body->rebuild = true;
        }
        if (moved) {
            const Vector3 scale = t->lossyScale();
            if (!SameBits(scale, c.scale)) {
                c.scale = scale;
                c.shapeDirty = true;
            }
        }
        if (c.shapeDirty) {
            // A static object leaves the world before its shape is replaced and is added back
            // below through objectDirty. An object with a body is handled by RebuildBody instead.
            if (!c.body) RemoveObject(c);
            BuildShape(c);
            c.shapeDirty = false;
            c.objectDirty = true;
            if (c.body) c.body->rebuild = true;
        }
        if (c.body) {
            // A body already due for a rebuild computes the pose of each collider itself, so the
            // work would be done twice.
            if (moved && !c.body->rebuild) {
                const btTransform rel = RelativePose(c);
                // A collider carried along by its body keeps the same relative pose and needs
                // nothing. If the pose did change, a trigger only has its stamp reset so that it
                // is placed again, a lone solid collider moves the frame, and anything else
                // rebuilds the body.
                if (!SameTransform(rel, c.relPose)) {
                    c.relPose = rel;
                    if (c.trigger)
                        c.bodyPoseSeen = 0;
                    else if (!ReframeSingle(*c.body, c))
                        c.body->rebuild = true;
                }
            }
        } else if (c.objectDirty) {
            // Must come before AddStaticObject, which reads it when it places the object.
            c.relPose = RelativePose(c);
            AddStaticObject(c);
            c.objectDirty = false;
        } else if (moved) {
            const btTransform rel = RelativePose(c);
            if (!SameTransform(rel, c.relPose)) c.relPose = rel;
            UpdateStaticPose(c);
        }
        c.version = version;
    }

    // Bodies come after all colliders, so that several changes to one body end in a single rebuild
    // with its full set of colliders.
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (b.dead) continue;
        const std::uint64_t version = b.transform->version();
        // Bodies with triggers go on even when they have not moved, because one of their triggers
        // may have moved against them and had its stamp reset.
        if (!b.rebuild && version == b.version && b.triggers.empty()) continue;
        if (b.rebuild) {
            RebuildBody(b);
            ++b.poseStamp;
        } else if (version != b.version) {
            TeleportBody(b);
            ++b.poseStamp;
        } else if (b.rb->isKinematic_ != b.kinematic) {
            RebuildBody(b);
        }
        b.version = version;
        UpdateTriggerObjects(b);
    }
    matrixDirty = false;
    topologyDirty = false;

    if (deadPending) {
        // Done last, because the loops above still walk these lists and read the dead flags.
        // Moving a record out leaves a null pointer, and erase_if then drops the nulls while the
        // order of the rest is kept.
        for (auto& b : bodies)
            if (b->dead) spareBodies.push_back(std::move(b));
        std::erase_if(bodies, [](const std::unique_ptr<BodyRecord>& b) { return !b; });
        for (auto& c : colliders)
            if (c->dead) spareColliders.push_back(std::move(c));
        std::erase_if(colliders, [](const std::unique_ptr<ColliderRecord>& c) { return !c; });
        deadPending = false;
    }
    // By now each rebuilt body points at its new shape, so the replaced compounds can be freed.
    graveyard.clear();
    changed = false;
    RefreshWatches();
    inSync = false;
}

// ---- stepping --------------------------------------------------------------------------

void WorldState::PreStep(float h) {
    // The triggers a body carries rest with it: a resting body's trigger overlaps (with the
    // ground, say) are what they were, and Bullet keeps the pairs of two resting objects as
    // they stand instead of working them out again each step. They wake with the body, and
    // for one step whenever something static appears or moves.
    const bool wakeAll = staticsChanged;
    staticsChanged = false;
    auto restTriggers = [wakeAll](BodyRecord& b, bool awake) {
        const int state = awake || wakeAll ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
        for (ColliderRecord* c : b.triggers)
            if (c->object && c->object->getActivationState() != state) c->object->forceActivationState(state);
    };
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (b.dead || !b.inWorld) continue;
        Rigidbody* rb = b.rb;
        btRigidBody* body = b.body.get();
        const bool moving = rb->hasMovePosition_ || rb->hasMoveRotation_;
        if (moving) {
            const btTransform pivot = PivotOf(b);
            // If only a position or only a rotation was requested, the other half stays as it is.
            // Requests are about the pivot, so the frame is applied afterwards.
            const btVector3 p = rb->hasMovePosition_ ? ToBt(rb->movePosition_) : pivot.getOrigin();
            const btQuaternion q = rb->hasMoveRotation_ ? ToBt(rb->moveRotation_.normalized()) : pivot.getRotation();
            const btTransform pose = btTransform(q, p) * b.frame;
            body->setWorldTransform(pose);
            // A kinematic body sweeps from its last pose (Bullet derives its velocity); a
            // dynamic one is placed and keeps its velocity.
            if (!b.kinematic) {
                body->setInterpolationWorldTransform(pose);
                body->activate(true);
                rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            }
            body->updateInertiaTensor();
            world->updateSingleAabb(body);
            ++b.poseStamp;
            UpdateTriggerObjects(b);
        }
        // Taken before this step's forces, drag and contacts change it.
        b.savedVelocity = ToEngine(body->getLinearVelocity());
        if (b.kinematic) {
            // A kinematic body counts as active only in steps with a requested move; WriteBack
            // relies on this to skip the others.
            b.wasActive = moving;
            restTriggers(b, moving);
            continue;
        }
        if (rb->collisionDetectionMode != b.ccdMode) ApplyCcd(b);
        const bool pushed = rb->pendingForce_ != Vector3::zero() || rb->pendingTorque_ != Vector3::zero() ||
                            rb->pendingAngularImpulse_ != Vector3::zero() ||
                            rb->pendingAngularAcceleration_ != Vector3::zero();
        if (pushed) {
            // Only a nonzero request wakes a body, so it has to come before isActive is read
            // below. Forces act when Bullet integrates, whereas the torque impulse changes the
            // angular velocity at once and is therefore subject to the drag and speed limit below.
            body->activate();
            body->applyCentralForce(ToBt(rb->pendingForce_));
            body->applyTorque(ToBt(rb->pendingTorque_));
            body->applyTorqueImpulse(ToBt(rb->pendingAngularImpulse_));
            rb->pendingForce_ = rb->pendingTorque_ = rb->pendingAngularImpulse_ = Vector3::zero();
        }
        b.wasActive = body->isActive();
        restTriggers(b, b.wasActive);
        if (!b.wasActive) {
            rb->pendingAngularAcceleration_ = Vector3::zero();
            continue;
        }
        btVector3 v = body->getLinearVelocity();
        btVector3 w = body->getAngularVelocity();
        if (rb->pendingAngularAcceleration_ != Vector3::zero()) {
            // An acceleration ignores mass and inertia, so it is added to the velocity directly,
            // scaled by the step length and the per-axis factor.
            w += ToBt(rb->pendingAngularAcceleration_) * h * body->getAngularFactor();
            rb->pendingAngularAcceleration_ = Vector3::zero();
        }
        // Bullet's own damping clamps at 1; this form never reverses the motion.
        v /= btScalar(1) + rb->drag_ * h;
        // With h = 0.02, a drag of 50 gives a divisor of 2 and halves the speed; a drag of 0
        // leaves it unchanged.
        w /= btScalar(1) + rb->angularDrag_ * h;
        const btScalar spin = w.length();
        // Shortens the vector but keeps its axis: a limit of 7 and a spin of 14 scale it by 0.5.
        // The second test avoids a division by zero.
        if (spin > rb->maxAngularVelocity_ && spin > 0) w *= rb->maxAngularVelocity_ / spin;
        // An axis whose factor is 0 loses its velocity here, so a locked axis starts the step at
        // rest.
        body->setLinearVelocity(v * body->getLinearFactor());
        body->setAngularVelocity(w * body->getAngularFactor());
    }
}

void WorldState::WriteBack() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (b.dead || !b.inWorld) continue;
        Rigidbody* rb = b.rb;
        btRigidBody* body = b.body.get();
        if (b.kinematic) {
            if (!b.wasActive) continue;
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        } else {
            // Bodies that fell asleep during this step are still written once, and so are those a
            // contact woke. Only bodies asleep both before and after are skipped.
            if (!b.wasActive && !body->isActive()) continue;
            if (rb->constraints_ != RigidbodyConstraints::None) {
                body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
                body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
            }
            // Bullet computed the bounds before it moved the body, so they are brought up to the
            // final pose for the queries that follow.
            world->updateSingleAabb(body);
        }
        const btTransform pivot = PivotOf(b);
        Transform* t = rb->transform();
        t->SetPositionAndRotation(ToEngine(pivot.getOrigin()), ToEngine(pivot.getRotation()));
        // Recording the version after our own write keeps Sync from taking it for a teleport. That
        // would wake the body after every step, and it could never come to rest.
        b.version = t->version();
        // Writing the body's transform also moves the colliders below it, so their versions are
        // taken over for the same reason.
        for (ColliderRecord* c : b.children) c->version = c->transform->version();
        for (ColliderRecord* c : b.triggers) c->version = c->transform->version();
        // A kinematic body stands where PreStep put it, and its triggers with it.
        if (b.kinematic) continue;
        ++b.poseStamp;
        UpdateTriggerObjects(b);
    }
    RefreshWatches();
}

void WorldState::RefreshTriggerManifolds() {
    // Nothing pushes a trigger pair apart, so Bullet's persistent points would keep a deep
    // overlap long after the shapes separate. Pairs the narrow phase will visit (one side
    // awake) start each step empty; sleeping pairs keep theirs.
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // Reads the activation states that PreStep has just set, so it has to run after it. Pairs
        // in which both sides respond keep their points, which the solver reuses from step to
        // step.
        if ((a->hasContactResponse() && b->hasContactResponse()) || (!a->isActive() && !b->isActive())) continue;
        m->clearManifold();
    }
}

void WorldState::RefreshMaterialCallbacks() {
    // The per-point callback is only worth its cost where a material is assigned: without
    // one on either side, Bullet's own average of the objects' friction (0.6) and
    // restitution (0) is bit for bit what two default materials combine to. Assignments
    // do not reach the world, so this looks at every collider once per step.
    for (auto& bp : bodies) bp->hasMaterial = false;
    for (auto& cp : colliders) {
        ColliderRecord& c = *cp;
        if (c.dead || c.trigger || !c.collider) continue;
        const bool has = c.collider->sharedMaterial() != nullptr;
        if (c.body)
            c.body->hasMaterial = c.body->hasMaterial || has;
        else if (c.object)
            SetMaterialCallback(*c.object, has);
    }
    for (auto& bp : bodies)
        if (!bp->dead) SetMaterialCallback(*bp->body, bp->hasMaterial);
}

void WorldState::Step(float h) {
    // A Step called from within a step or from a handler during dispatch is ignored, as is a zero
    // or negative step length.
    if (stepping || dispatching || h <= 0) return;
    // Must come before stepping is set, because Sync does nothing while it is.
    Sync();
    stepping = true;
    RefreshMaterialCallbacks();
    PreStep(h);
    RefreshTriggerManifolds();
    // With 0 substeps Bullet advances exactly once by h and does not split or interpolate the
    // time.
    world->stepSimulation(h, 0, h);
    WriteBack();
    ++steps;
    CollectPairs();
    // Cleared before the dispatch, so a Sync asked for by a handler is carried out, while
    // dispatching still blocks a nested Step.
    stepping = false;
    dispatching = true;
    DiffAndDispatch();
    dispatching = false;
}

}  // namespace engine::physics_detail
