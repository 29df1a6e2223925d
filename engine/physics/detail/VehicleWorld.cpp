/*
 * Simulates the wheels of each body as one vehicle, inside Bullet's callback before every internal
 * step. Wheels join and leave through Add and Remove, which only mark the grouping dirty; Step
 * regroups them, finds each body's record, rebuilds the btRaycastVehicle when needed and runs
 * StepVehicle. Bullet's vehicle supplies just the ray casts and suspension geometry, while
 * suspension forces, grip, braking and spin are worked out here. Results go into the
 * WheelColliders, whose slip and spin also carry over to the next step.
 */
#include "engine/physics/detail/VehicleWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::physics_detail {

namespace {

// Gauss-Seidel passes over the tyre constraints of one vehicle; the wheels share one body,
// so each pass sees what the others did.
constexpr int kIterations = 4;
constexpr btScalar kDegToRad = SIMD_PI / btScalar(180);
constexpr btScalar kRadToDeg = btScalar(180) / SIMD_PI;
// Torque and speed are divided by the radius, so it must stay above zero.
constexpr btScalar kMinRadius = btScalar(0.01);

bool BySequence(const WheelCollider* a, const WheelCollider* b) {
    return a->sequence() < b->sequence();
}

btScalar Clamp(btScalar v, btScalar lo, btScalar hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

btScalar Sign(btScalar v) {
    return v < 0 ? btScalar(-1) : btScalar(1);
}

// One constraint row: the impulse along `dir` at `relPos` that stops the motion there,
// accumulated within +-limit.
void SolveRow(btRigidBody& body, const btVector3& relPos, const btVector3& dir, btScalar mass,
              btScalar limit, btScalar& accumulated) {
    const btScalar speed = dir.dot(body.getVelocityInLocalPoint(relPos));
    const btScalar before = accumulated;
    // The running total is clamped, not each pass: with a limit of 10 and 8 accumulated, a request
    // for 5 more applies 2. A later pass may also take impulse back.
    accumulated = Clamp(before - speed * mass, -limit, limit);
    const btScalar delta = accumulated - before;
    if (delta != 0) body.applyImpulse(dir * delta, relPos);
}

}  // namespace

// Casts for the wheel being stepped: solid colliders on the layers the wheel's layer
// collides with, never those of the wheel's own body.
class VehicleWorld::Raycaster final : public btVehicleRaycaster {
public:
    explicit Raycaster(WorldState& state) : state_(state) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        const Vector3 origin = ToEngine(from);
        const Vector3 ray = ToEngine(to - from);
        const float length = ray.magnitude();
        // Reset on each cast, so a miss leaves no collider from the wheel before.
        hit = RaycastHit{};
        if (!(length > 0) || !state_.RaycastSolid(origin, ray, length, layerMask, skip, &hit))
            return nullptr;
        result.m_hitPointInWorld = ToBt(hit.point);
        result.m_hitNormalInWorld = ToBt(hit.normal);
        // Bullet expects a fraction of the ray: a hit at 0.6 m on a 0.8 m ray gives 0.75.
        result.m_distFraction = hit.distance / length;
        return hit.collider;
    }

    // Bullet's castRay has no room for these, so StepVehicle sets them before each cast and reads
    // `hit` straight after, before the next wheel overwrites it.
    const BodyRecord* skip = nullptr;
    int layerMask = ~0;
    RaycastHit hit;

private:
    WorldState& state_;
};

VehicleWorld::VehicleWorld(Engine& engine)
    : state_(engine.Service<PhysicsWorld>().state()),
      raycaster_(std::make_unique<Raycaster>(state_)) {
    // `true` asks for the call before the step, so the wheels' impulses are part of the velocities
    // that the step solves. `this` becomes the world's user info, which PreTick casts back.
    state_.world->setInternalTickCallback(&VehicleWorld::PreTick, this, true);
}

VehicleWorld::~VehicleWorld() {
    // Wheels may outlive this object; a null world_ keeps their destructors from calling into it.
    for (WheelCollider* w : wheels_) w->world_ = nullptr;
    state_.world->setInternalTickCallback(nullptr, nullptr, true);
}

void VehicleWorld::PreTick(btDynamicsWorld* world, btScalar step) {
    static_cast<VehicleWorld*>(world->getWorldUserInfo())->Step(static_cast<float>(step));
}

void VehicleWorld::Add(WheelCollider* wheel) {
    // Kept sorted by sequence. The solver's result depends on wheel order, so this makes it
    // independent of the order in which wheels were enabled. A wheel already present is not added
    // twice.
    const auto at = std::lower_bound(wheels_.begin(), wheels_.end(), wheel, BySequence);
    if (at != wheels_.end() && *at == wheel) return;
    wheels_.insert(at, wheel);
    dirty_ = true;
}

void VehicleWorld::Remove(WheelCollider* wheel) {
    // Erased from every list at once, not at the next Regroup, because the wheel may be about to
    // be destroyed.
    std::erase(wheels_, wheel);
    std::erase(orphans_, wheel);
    for (auto& v : vehicles_) std::erase(v->wheels, wheel);
    dirty_ = true;
}

void VehicleWorld::Regroup() {
    dirty_ = false;
    orphans_.clear();
    // Vehicles are kept and refilled, matched by body id, so a body that still has wheels keeps
    // its cached record; those left empty are dropped below.
    for (auto& v : vehicles_) v->wheels.clear();
    for (WheelCollider* w : wheels_) {
        Rigidbody* rb = w->attachedRigidbody();
        if (!rb) {
            // Step asks these again each time, so a wheel is picked up once a body appears above
            // it.
            orphans_.push_back(w);
            continue;
        }
        Vehicle* vehicle = nullptr;
        for (auto& v : vehicles_)
            if (v->rbId == rb->id()) vehicle = v.get();
        if (!vehicle) {
            auto fresh = std::make_unique<Vehicle>();
            fresh->rb = rb;
            fresh->rbId = rb->id();
            vehicle = fresh.get();
            vehicles_.push_back(std::move(fresh));
        }
        vehicle->wheels.push_back(w);
    }
    std::erase_if(vehicles_, [](const std::unique_ptr<Vehicle>& v) { return v->wheels.empty(); });
    // The wheels keep their own state, so a vehicle is simply rebuilt with its new set.
    for (auto& v : vehicles_) v->bt.reset();
}

const BodyRecord* VehicleWorld::FindRecord(Vehicle& v) const {
    // The id is checked first, since v.rb may dangle once the body is destroyed.
    if (!ObjectDb::Alive(v.rbId)) return nullptr;
    const auto& bodies = state_.bodies;
    // The cached record is trusted only while it still sits in its slot of the live list.
    if (v.record && v.recordIndex < bodies.size() && bodies[v.recordIndex].get() == v.record &&
        v.record->rb == v.rb && !v.record->dead)
        return v.record;
    // The slot no longer matches, so the list is searched by body. Null is the result while the
    // body has no live record.
    v.record = nullptr;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i]->rb == v.rb && !bodies[i]->dead) {
            v.record = bodies[i].get();
            v.recordIndex = i;
            break;
        }
    }
    return v.record;
}

void VehicleWorld::Build(Vehicle& v, const BodyRecord& record) {
    v.bt = std::make_unique<btRaycastVehicle>(tuning_, record.body.get(), raycaster_.get());
    v.bt->setCoordinateSystem(0, 1, 2);
    for (WheelCollider* w : v.wheels) {
        const btScalar travel = std::max(w->suspensionDistance, 0.f);
        // Position, direction and axle are mere starting values; StepVehicle writes the real ones
        // before each cast.
        v.bt->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(1, 0, 0), travel,
                       std::max(btScalar(w->radius), kMinRadius), tuning_, false);
    }
    // One scratch entry per wheel, in the order of v.wheels and of Bullet's wheel list;
    // StepVehicle uses one index for all three. Any change of wheels resets v.bt through Regroup,
    // which brings control back here.
    v.scratch.assign(v.wheels.size(), WheelScratch{});
}

void VehicleWorld::Clear(Vehicle& v) {
    for (WheelCollider* w : v.wheels) w->ClearContact();
}

void VehicleWorld::Step(float h) {
    // Must come before the dirty test, so that a wheel which has just gained a body is grouped in
    // this same step.
    for (WheelCollider* w : orphans_)
        if (w->attachedRigidbody()) dirty_ = true;
    if (dirty_) Regroup();
    for (auto& vp : vehicles_) {
        Vehicle& v = *vp;
        const BodyRecord* record = FindRecord(v);
        // A body that is absent or kinematic takes no wheel forces, so its wheels report no
        // contact.
        if (!record || !record->inWorld || record->kinematic) {
            Clear(v);
            continue;
        }
        btRigidBody* body = record->body.get();
        // A rebuilt record may hold a new btRigidBody, while the vehicle keeps a pointer to the
        // one it was built with.
        if (!v.bt || v.bt->getRigidBody() != body) Build(v, *record);
        if (!body->isActive()) {
            // A sleeping car stays put until something drives it.
            const bool driven =
                std::any_of(v.wheels.begin(), v.wheels.end(),
                            [](const WheelCollider* w) { return w->motorTorque != 0; });
            // Skipped without Clear, so the wheels of a sleeping car keep their last contact and
            // still count as grounded.
            if (!driven) continue;
            body->activate(true);
        }
        StepVehicle(v, *record, h);
    }
}

void VehicleWorld::StepVehicle(Vehicle& v, const BodyRecord& record, float h) {
    btRaycastVehicle& bt = *v.bt;
    btRigidBody& body = *record.body;
    // The engine's transforms still hold the poses the step started from, so the wheels'
    // places on the body come out exact from them.
    const Transform* pivot = v.rb->transform();
    const Vector3 pivotPosition = pivot->position();
    const Quaternion toPivot = Quaternion::Inverse(pivot->rotation());
    const btTransform toFrame = record.frame.inverse();
    const btVector3 com = body.getCenterOfMassPosition();
    // Bullet stores the inverse mass, which is 0 for an immovable body.
    const btScalar mass = body.getInvMass() > 0 ? btScalar(1) / body.getInvMass() : btScalar(0);
    // Shared equally among all the wheels, grounded or not. A body with gravity off has no share,
    // leaving spring and damper alone.
    const btScalar weightShare =
        mass * body.getGravity().length() / static_cast<btScalar>(v.wheels.size());

    raycaster_->skip = &record;
    for (std::size_t i = 0; i < v.wheels.size(); ++i) {
        WheelCollider& w = *v.wheels[i];
        WheelScratch& s = v.scratch[i];
        btWheelInfo& info = bt.m_wheelInfo[static_cast<int>(i)];
        const Transform* t = w.transform();
        const Quaternion local = toPivot * t->rotation();
        // Wheel place relative to the body's transform, in its rotated but unscaled frame; toFrame
        // then takes it into the frame of the Bullet body.
        const Vector3 hardPoint = toPivot * (t->TransformPoint(w.center) - pivotPosition);
        const btScalar travel = std::max(w.suspensionDistance, 0.f);
        info.m_chassisConnectionPointCS = toFrame * ToBt(hardPoint);
        info.m_wheelDirectionCS = toFrame.getBasis() * ToBt(local * Vector3::down());
        info.m_wheelAxleCS = toFrame.getBasis() * ToBt(local * Vector3::right());
        // Bullet casts over this length plus the radius. The travel in centimetres lets it clamp
        // the suspension length down to 0, full compression.
        info.m_suspensionRestLength1 = travel;
        info.m_maxSuspensionTravelCm = travel * 100;
        info.m_wheelsRadius = std::max(btScalar(w.radius), kMinRadius);

        const int layer = w.gameObject()->layer();
        // A layer outside 0 to 31 falls back to layer 0's mask, which keeps the index within the
        // table.
        raycaster_->layerMask =
            static_cast<int>(state_.layerMasks[layer >= 0 && layer < 32 ? layer : 0]);
        bt.rayCast(info);
        s = WheelScratch{};
        const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
        if (!ray.m_isInContact) {
            // An airborne wheel keeps the blank scratch, so the later loops see it as not
            // grounded.
            info.m_wheelsSuspensionForce = 0;
            continue;
        }
        w.ground_ = raycaster_->hit.collider;

        // Suspension: the weight share at the rest point, the spring and damper about it.
        const JointSpring& spring = w.suspensionSpring;
        const btScalar compression = travel - ray.m_suspensionLength;
        const btScalar rest = Clamp(spring.targetPosition, 0, 1) * travel;
        // Example: 1000 kg on four wheels gives a share of 2452.5 N. With travel 0.3 and target
        // 0.5 the rest is 0.15; a suspension length of 0.13 means compression 0.17, and 0.02 *
        // 35000 adds 700 for 3152.5 N. The relative velocity is positive while the suspension
        // extends, so the damper then lowers the load.
        btScalar load = weightShare + spring.spring * (compression - rest) -
                        spring.damper * info.m_suspensionRelativeVelocity;
        // The ground can only push, never pull the body down.
        load = std::max(load, btScalar(0));
        info.m_wheelsSuspensionForce = load;
        const btVector3& normal = ray.m_contactNormalWS;
        body.applyImpulse(normal * (load * h), ray.m_contactPointWS - com);

        // The tyre's frame on the ground, steered.
        const btVector3 up = -ray.m_wheelDirectionWS;
        btVector3 side =
            quatRotate(btQuaternion(up, btScalar(w.steerAngle) * kDegToRad), ray.m_wheelAxleWS);
        // Flattens the axle onto the ground plane, so sideways grip does not push into or off a
        // slope.
        side -= normal * normal.dot(side);
        if (side.length2() < btScalar(1e-8)) continue;  // lying on its side: no grip to speak of
        side.normalize();
        s.grounded = true;
        s.side = side;
        // Right x up gives forward: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
        s.forward = side.cross(normal).normalized();
        s.relPos = ray.m_contactPointWS + up * btScalar(w.forceAppPointDistance) - com;
        s.load = load;
        const btVector3 point = com + s.relPos;
        // Effective mass at the contact along each direction, turning included; SolveRow
        // multiplies it by the sliding speed to get the stopping impulse. The call takes a world
        // point, unlike applyImpulse, which takes an offset from the centre of mass.
        s.forwardMass = btScalar(1) / body.computeImpulseDenominator(point, s.forward);
        s.sideMass = btScalar(1) / body.computeImpulseDenominator(point, s.side);
        // Grip follows the slip of the previous step, so a tyre that broke away stays loose
        // until it has caught the ground again.
        const btScalar radius = info.m_wheelsRadius;
        // Limits are impulses, force times step: 2500 N over 0.02 s with a coefficient of 1 allows
        // 50. ClearContact zeroes the slip, so a wheel that lands starts with extremumValue.
        s.forwardGrip = load * h * w.forwardFriction.Evaluate(w.hit_.forwardSlip);
        s.sideLimit = load * h * w.sidewaysFriction.Evaluate(w.hit_.sidewaysSlip);
        // Torque over radius is the force at the tyre, cut to the grip; the excess is turned into
        // wheel spin in the last loop.
        s.drive = Clamp(btScalar(w.motorTorque) / radius * h, -s.forwardGrip, s.forwardGrip);
        s.brakeLimit =
            std::min(std::max(btScalar(w.brakeTorque), btScalar(0)) / radius * h, s.forwardGrip);
        if (s.drive != 0) body.applyImpulse(s.forward * s.drive, s.relPos);
    }

    // Runs after every wheel's suspension and drive impulses are applied, so that the rows act on
    // the velocity these leave behind.
    for (int pass = 0; pass < kIterations; ++pass) {
        for (WheelScratch& s : v.scratch) {
            if (!s.grounded) continue;
            SolveRow(body, s.relPos, s.side, s.sideMass, s.sideLimit, s.sideImpulse);
            if (s.brakeLimit > 0)
                SolveRow(body, s.relPos, s.forward, s.forwardMass, s.brakeLimit, s.brakeImpulse);
        }
    }

    for (std::size_t i = 0; i < v.wheels.size(); ++i) {
        WheelCollider& w = *v.wheels[i];
        const WheelScratch& s = v.scratch[i];
        const btWheelInfo& info = bt.m_wheelInfo[static_cast<int>(i)];
        const btScalar radius = info.m_wheelsRadius;
        // A disc, m*r*r/2: the default 20 kg and 0.5 m give 2.5. The floors keep the divisions
        // below finite for tiny wheels.
        const btScalar inertia =
            std::max(btScalar(0.5) * std::max(btScalar(w.mass), btScalar(0.01)) * radius * radius,
                     btScalar(1e-4));
        btScalar spin = w.spinSpeed_;
        w.suspensionLength_ = static_cast<float>(info.m_raycastInfo.m_suspensionLength);
        if (!s.grounded) {
            w.ClearContact();
            // A free wheel: the motor spins it up, the brake and the bearing slow it.
            spin += btScalar(w.motorTorque) / inertia * h;
            const btScalar slowing = (std::max(btScalar(w.brakeTorque), btScalar(0)) +
                                      btScalar(w.wheelDampingRate) * std::fabs(spin)) /
                                     inertia * h;
            // Slowing stops at zero instead of reversing the spin. At 10 rad/s with the default
            // damping, a 0.02 s step takes off 0.25 * 10 / 2.5 * 0.02 = 0.02.
            spin = std::fabs(spin) <= slowing ? btScalar(0) : spin - Sign(spin) * slowing;
        } else {
            const btVector3 velocity = body.getVelocityInLocalPoint(s.relPos);
            const btScalar groundSpeed = s.forward.dot(velocity);
            const btScalar wanted = btScalar(w.motorTorque) / radius * h;
            btScalar surface = groundSpeed;
            // Locked means that the brake could exceed the grip and used practically all of its
            // limit, so the tyre slides without turning. The 0.999 allows for rounding.
            const bool locked = s.brakeLimit > 0 && s.brakeLimit >= s.forwardGrip &&
                                std::fabs(s.brakeImpulse) >= s.brakeLimit * btScalar(0.999);
            if (locked) {
                surface = 0;
            } else if (std::fabs(wanted) > s.forwardGrip) {
                // The torque the ground could not take spins the wheel past the ground speed.
                surface +=
                    Sign(wanted) * (std::fabs(wanted) - s.forwardGrip) * radius * radius / inertia;
            }
            // On the ground the spin is taken from the surface speed rather than integrated, so a
            // rolling wheel matches the ground.
            spin = surface / radius;
            const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
            w.grounded_ = true;
            w.hit_.point = ToEngine(ray.m_contactPointWS);
            w.hit_.normal = ToEngine(ray.m_contactNormalWS);
            w.hit_.forwardDir = ToEngine(s.forward);
            w.hit_.sidewaysDir = ToEngine(s.side);
            w.hit_.force = static_cast<float>(s.load);
            w.hit_.forwardSlip = static_cast<float>(surface - groundSpeed);
            w.hit_.sidewaysSlip = static_cast<float>(s.side.dot(velocity));
        }
        w.spinSpeed_ = static_cast<float>(spin);
        // fmod keeps the sign, so the angle lies between -360 and 360 and is negative after
        // rolling backwards.
        w.spinAngle_ = static_cast<float>(
            std::fmod(btScalar(w.spinAngle_) + spin * h * kRadToDeg, btScalar(360)));
    }
    // The record belongs to this vehicle's step; a pointer kept longer could outlive it.
    raycaster_->skip = nullptr;
}

}  // namespace engine::physics_detail
