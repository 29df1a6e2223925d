/*
 * Drives a car along a spline lane in one of two ways: with a kinematic body or none it is set
 * exactly on the lane, with a dynamic body it is pushed and steered towards it. The first active
 * FixedUpdate after enabling finds a lane through Join, unless a placement was made beforehand.
 * Each driving step eases speed_ towards a target and then moves the car. Both ways share
 * distance_ and speed_, so a dynamic car that has settled can go on riding from where it is.
 */
#include "packages/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace packages {

using engine::Vector3;

void TrafficCar::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody>();
}

// Uses up the placement, so enabling again without a new one searches for a lane. It also lifts
// the parked state, giving a car that found no lane another try.
void TrafficCar::OnEnable() {
    onLane_ = placed_;
    placed_ = false;
    parked_ = false;
    stride_ = 1;
    waitedSteps_ = 0;
    waitedTime_ = 0;
}

// Call this before the car is enabled: only OnEnable reads placed_, and a placement made later
// does not cancel a pending search.
void TrafficCar::PlaceOnLane(Spline* onLane, float at) {
    lane = onLane;
    distance_ = onLane ? onLane->WrapDistance(at) : 0;
    speed_ = 0;
    placed_ = onLane != nullptr;
}

// Picks the nearest lane within joinDistance, ignoring height. Returns false and leaves lane and
// distance_ as they were when none qualifies.
bool TrafficCar::Join() {
    const Vector3 position = transform()->position();
    const Vector3 heading = transform()->forward();
    Spline* best = nullptr;
    float bestDistance = 0;
    float bestSqr = joinDistance * joinDistance;
    auto consider = [&](Spline* candidate) {
        if (!candidate || candidate->length() <= 0) return;
        const float d = candidate->GetClosestDistance(position);
        Vector3 off = candidate->GetPointAtDistance(d) - position;
        off.y = 0;
        const float sqr = off.sqrMagnitude();
        // One-way lanes: a car facing against a lane does not join it, not even its own.
        if (Vector3::Dot(candidate->GetTangentAtDistance(d), heading) < 0) return;
        // The limit shrinks with each match. On an exact tie the later candidate wins, so the
        // car's own lane, tried first, has no priority.
        if (sqr <= bestSqr) {
            bestSqr = sqr;
            best = candidate;
            bestDistance = d;
        }
    };
    consider(lane.get());
    if (network)
        for (const engine::Ref<Spline>& other : *network) consider(other.get());
    if (!best) return false;
    lane = best;
    distance_ = bestDistance;
    return true;
}

void TrafficCar::Start() {
    if (engineOnAtStart) StartEngine();
}

void TrafficCar::StartEngine() {
    engineRunning_ = true;
}

void TrafficCar::StopEngine() {
    engineRunning_ = false;
}

bool TrafficCar::reachedLaneEnd() const {
    return lane && !lane->closed() && distance_ >= lane->length() - 1e-3f;
}

void TrafficCar::FixedUpdate() {
    if (parked_ || (!lane && !network)) return;
    engine::Rigidbody* rb = body.get();
    if (!onLane_) {
        onLane_ = true;
        if (!Join()) {
            parked_ = true;
            speed_ = 0;
            return;
        }
    }
    float dt = engine::Time::deltaTime();
    const bool riding = !rb || rb->isKinematic();
    if (riding) {
        // A riding car moves once every stride_ steps with the time saved up: a stride of 3 at
        // 0.02 s gives one move of 0.06 s, covering the same ground.
        waitedTime_ += dt;
        if (++waitedSteps_ < stride_) return;
        dt = waitedTime_;
    }
    waitedSteps_ = 0;
    waitedTime_ = 0;
    float target = engineRunning_ && !braking_ ? speed : 0.f;
    // On an open lane the speed is capped at what the acceleration rate can still stop in the
    // distance left: at 2 m/s² with 9 m to go, the square root of 36, so 6 m/s.
    if (!lane->closed()) {
        const float remaining = std::max(0.f, lane->length() - distance_);
        target = std::min(target, std::sqrt(2 * std::max(acceleration, 0.f) * remaining));
    }
    // The stronger braking rate applies only while slowing down under the brake; other changes use
    // acceleration.
    const float rate =
        braking_ && target < speed_ ? std::max(acceleration, brakeDeceleration) : acceleration;
    speed_ = engine::Mathf::MoveTowards(speed_, target, rate * dt);

    if (rb && !rb->isKinematic()) {
        Follow(*rb);
        // From the next step on the car rides, starting at the distance_ that Follow has just
        // measured.
        if (settleOnLane && Settled(*rb)) {
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
            rb->SetIsKinematic(true);
        }
        return;
    }
    distance_ = lane->WrapDistance(distance_ + speed_ * dt);
    Vector3 position;
    engine::Quaternion rotation;
    lane->GetPoseAtDistance(distance_, position, rotation);
    if (rb) {
        rb->MovePosition(position);
        rb->MoveRotation(rotation);
    } else {
        transform()->SetPositionAndRotation(position, rotation);
    }
}

// The car must be near the lane, hardly moving vertically, upright and facing along it, so that
// the switch to riding shows no jump. A dot product of 0.99 allows about 8 degrees.
bool TrafficCar::Settled(const engine::Rigidbody& rb) const {
    const engine::Transform* t = transform();
    Vector3 off = lane->GetPointAtDistance(distance_) - t->position();
    off.y = 0;
    return off.sqrMagnitude() <= settleDistance * settleDistance && std::abs(rb.velocity().y) < 0.5f &&
           t->up().y > 0.99f && Vector3::Dot(t->forward(), lane->GetTangentAtDistance(distance_)) > 0.99f;
}

void TrafficCar::Follow(engine::Rigidbody& rb) {
    const Vector3 position = transform()->position();
    // A car moves a fraction of a metre a step; a knock farther than the window is found
    // by the whole search.
    distance_ = lane->GetClosestDistance(position, distance_, kSearchWindow);
    Vector3 course = lane->GetPointAtDistance(distance_ + lookAhead) - position;
    course.y = 0;
    // Near the end of an open lane the aim point stops at the end and may fall behind a car
    // that rolled on a little; it would turn round to reach it. It keeps the lane's heading.
    const bool nearEnd = !lane->closed() && distance_ + lookAhead > lane->length();
    if (nearEnd || course.sqrMagnitude() < 1e-6f) {
        course = lane->GetTangentAtDistance(distance_);
        course.y = 0;
    }
    if (course.sqrMagnitude() < 1e-8f) return;
    course = course.normalized();

    const Vector3 v = rb.velocity();
    // The speed error times grip becomes an acceleration: 10 m/s wanted, 8 m/s actual and a grip
    // of 3 push with 6 m/s². Vertical speed is left out, so gravity still acts freely.
    const Vector3 push = (course * speed_ - Vector3{v.x, 0, v.z}) * grip;
    rb.AddForce(push, engine::ForceMode::Acceleration);

    const Vector3 forward = transform()->forward();
    const float yaw = engine::Mathf::Atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
    const float wantedYaw = engine::Mathf::Atan2(course.x, course.z) * engine::Mathf::Rad2Deg;
    const Vector3 w = rb.angularVelocity();
    // Only the yaw spin is replaced, in proportion to the heading error: 90 degrees off with a
    // steering of 2 turns at about 3.14 rad/s, slowing as the car lines up.
    rb.SetAngularVelocity(
        {w.x, engine::Mathf::DeltaAngle(yaw, wantedYaw) * engine::Mathf::Deg2Rad * steering, w.z});
}

}  // namespace packages
