#pragma once
// Internal to the physics module: the only header that sees Bullet.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToEngine(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(const Quaternion& r, const Vector3& p) { return btTransform(ToBt(r), ToBt(p)); }

// What a Bullet collision object stands for (its user index; the user pointer is the record).
enum ObjectKind : int { kNoKind = 0, kBodyObject = 1, kColliderObject = 2 };

struct BodyRecord;

// One registered collider. It lives in its body's compound shape when solid and attached,
// and has a collision object of its own otherwise (static colliders, triggers on bodies).
struct ColliderRecord {
    Collider* collider = nullptr;  // null once unregistered
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    ObjectId id;
    std::uint64_t seq = 0;
    BodyRecord* body = nullptr;  // null: static
    bool trigger = false;        // as placed in the world
    bool dead = false;
    bool placementDirty = true;  // body or trigger flag to be re-resolved
    bool shapeDirty = true;
    bool objectDirty = true;  // own object to be (re)added
    int layer = -1;
    std::uint32_t mask = ~0u;  // layers this one collides with
    std::uint64_t version = 0;
    Vector3 scale{1, 1, 1};
    float volume = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    // Pose of the shape in the body's pivot frame (the Rigidbody transform, unscaled).
    btTransform relPose = btTransform::getIdentity();
    std::uint64_t bodyPoseSeen = 0;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;  // null once unregistered
    Transform* transform = nullptr;
    ObjectId id;
    std::uint64_t seq = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> children;  // by compound child index
    std::vector<ColliderRecord*> triggers;
    bool inWorld = false;
    bool rebuild = true;
    bool dead = false;
    bool kinematic = false;  // as built
    bool wasActive = false;
    std::uint64_t version = 0;
    std::uint64_t poseStamp = 1;
    // The simulated frame (centre of mass, principal axes) in the pivot frame.
    btTransform frame = btTransform::getIdentity();
    Vector3 com{};                   // frame origin, in the pivot frame
    btVector3 unitInertia{1, 1, 1};  // per kilogram, in the simulated frame
    // A single solid collider is simulated with its own shape, without a compound.
    bool direct = false;
    // One of its solid colliders has a material, as of the current step.
    bool hasMaterial = false;
    Vector3 savedVelocity{};
    CollisionDetectionMode ccdMode = CollisionDetectionMode::Discrete;
};

// The velocities and identity of one side of a contact pair, captured when the step found
// it, so delivery never touches a record that a callback may have released.
struct PairSide {
    Collider* collider = nullptr;
    ObjectId colliderId;
    std::uint32_t epoch = 0;
    Rigidbody* rigidbody = nullptr;
    ObjectId rigidbodyId;
    Vector3 velocity{};
};

struct ContactPair {
    std::uint64_t seqA = 0, seqB = 0;  // seqA < seqB
    PairSide a, b;
    bool trigger = false;
    std::uint32_t contactBegin = 0, contactCount = 0;  // into WorldState::contacts, seen from a
    Vector3 impulse{};                                 // on a
};

struct RawContact {
    std::uint64_t seqA, seqB;
    std::uint32_t manifold, point;
    ColliderRecord* a;
    ColliderRecord* b;
    Vector3 position, normal;  // normal towards a
    float separation;
    float impulse;
};

enum class EventType : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
struct PendingEvent {
    EventType type;
    bool fromPrevious;
    std::uint32_t index;
};

struct WorldState {
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    // ---- registration (from the components) ----
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);

    // Brings the world up to date. Queries pass `query`: they read layers live, so only
    // transform writes and component changes matter to them.
    void Sync(bool query = false);
    void RefreshWatches();
    void Step(float h);
    void SetGravity(const Vector3& g);
    void ApplyBodySettings(BodyRecord& b);
    void ApplyCcd(BodyRecord& b);
    btTransform RelativePose(const ColliderRecord& c) const;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;

    // ---- queries ----
    float ClipRayLength(const Vector3& origin, float maxDistance) const;
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                 bool hitTriggers);
    // Every hit, sorted, into rayHits.
    void RaycastAllInto(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        bool hitTriggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float maxDistance,
                    int layerMask, bool hitTriggers);
    // Solid colliders only, none of `skip`'s, without a sync: wheels cast from inside the step.
    bool RaycastSolid(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      const BodyRecord* skip, RaycastHit* hit);
    // Overlapping colliders, in creation order, into overlapHits.
    void OverlapSphereInto(const Vector3& center, float radius, int layerMask, bool hitTriggers);
    static ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);

    // ---- internals ----
    BodyRecord* FindBodyRecord(const Collider* c) const;
    void BuildShape(ColliderRecord& c);
    void RemoveObject(ColliderRecord& c);
    void AddStaticObject(ColliderRecord& c);
    void UpdateStaticPose(ColliderRecord& c);
    void RebuildBody(BodyRecord& b);
    void BuildCompound(BodyRecord& b);
    void TeleportBody(BodyRecord& b);
    // Follows the one solid collider of a single-collider body moving against the body, in
    // place; false when the body needs a rebuild instead.
    bool ReframeSingle(BodyRecord& b, const ColliderRecord& c);
    btTransform PivotOf(const BodyRecord& b) const;
    void UpdateTriggerObjects(BodyRecord& b);
    // Asks Bullet for the material callback on exactly the objects that carry a material.
    void RefreshMaterialCallbacks();
    void PreStep(float h);
    void RefreshTriggerManifolds();
    void WriteBack();
    void CollectPairs();
    void DiffAndDispatch();
    void Deliver(const ContactPair& pair, bool receiverIsA, EventType type);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // Records of removed colliders, handed to the next ones added: objects that are
    // switched off and on again (a portal shown by distance) then allocate no record.
    std::vector<std::unique_ptr<ColliderRecord>> spareColliders;
    std::vector<std::unique_ptr<BodyRecord>> spareBodies;
    // Set by every component change (registration, shape, trigger, kinematic, matrix).
    bool changed = false;
    bool deadPending = false;
    bool topologyDirty = false;
    bool matrixDirty = false;
    bool inSync = false;
    bool stepping = false;
    bool dispatching = false;
    // A static collider was added or moved since the last step: every body's triggers look
    // at the world again, even those of bodies at rest.
    bool staticsChanged = true;
    std::uint32_t layerMasks[32];
    Vector3 gravity{0, -9.81f, 0};
    std::uint64_t steps = 0;

    // Compact copies of what Sync compares, so that a query finds "nothing moved" with
    // one pass over contiguous memory.
    struct ColliderWatch {
        const Transform* transform;
        std::uint64_t version;
        const GameObject* gameObject;
        int layer;
    };
    struct BodyWatch {
        const Transform* transform;
        std::uint64_t version;
    };
    std::vector<ColliderWatch> colliderWatch;
    std::vector<BodyWatch> bodyWatch;
    // Transform::changes() when every watch last matched its transform.
    std::uint64_t quietChanges = 0;
    // Transform::parentChanges() at the last full sync: while it holds, a moved collider
    // still belongs to the body it had.
    std::uint64_t seenParentChanges = 0;

    std::vector<RawContact> raw;
    std::vector<ContactPair> current, previous;
    std::vector<ContactPoint> contacts;
    std::vector<PendingEvent> events;
    Collision scratch;

    std::vector<RaycastHit> rayHits;
    std::vector<ColliderRecord*> overlapHits;
    std::unique_ptr<btSphereShape> querySphere;
    std::unique_ptr<btCollisionObject> queryObject;
};

}  // namespace engine::physics_detail
