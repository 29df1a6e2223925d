/*
 * Turns the pilot's inputs into one acceleration and one angular velocity per physics step.
 * StartEngine and EngineOff merely flip engineOn_; FixedUpdate ramps power_ towards it and scales
 * lift, horizontal push and turning by the result. The input methods keep no state and sum panel
 * buttons with keys or axes through Pair.
 */
#include "packages/helicopter/HelicopterController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace packages {

using engine::Vector3;

namespace {

float Held(const engine::Ref<HoldButton>& button) {
    return button && button->isPressed() ? 1.f : 0.f;
}

float Pair(const engine::Ref<HoldButton>& positive, const engine::Ref<HoldButton>& negative,
           float extra) {
    // A button and a key held for the same direction add up to 2, which the clamp brings back to
    // 1.
    return std::clamp(Held(positive) - Held(negative) + extra, -1.f, 1.f);
}

}  // namespace

void HelicopterController::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody>();
}

void HelicopterController::OnEnable() {
    StartEngine();
}

void HelicopterController::OnDisable() {
    // Nothing holds the body up once the controller lets go; the next flight spools up anew.
    engineOn_ = false;
    power_ = 0;
}

void HelicopterController::StartEngine() {
    engineOn_ = true;
}

void HelicopterController::EngineOff() {
    engineOn_ = false;
}

float HelicopterController::liftInput() const {
    float keys = 0;
    if (useKeyboard) {
        if (engine::Input::GetKey(liftUpKey)) keys += 1;
        if (engine::Input::GetKey(liftDownKey)) keys -= 1;
    }
    return Pair(upButton, downButton, keys);
}

float HelicopterController::forwardInput() const {
    return Pair(forwardButton, backButton, useKeyboard ? engine::Input::GetAxis("Vertical") : 0.f);
}

float HelicopterController::turnInput() const {
    return Pair(turnRightButton, turnLeftButton,
                useKeyboard ? engine::Input::GetAxis("Horizontal") : 0.f);
}

void HelicopterController::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // A 0.02 s step with a spoolUpTime of 2 moves power by 0.01. The floor avoids dividing by zero
    // when spoolUpTime is 0. This runs before the return below, so the engine spools even while
    // the body is kinematic.
    power_ = engine::Mathf::MoveTowards(power_, engineOn_ ? 1.f : 0.f,
                                        dt / std::max(spoolUpTime, 1e-3f));
    engine::Rigidbody* rb = body.get();
    if (!rb || rb->isKinematic() || power_ <= 0) return;

    const Vector3 v = rb->velocity();
    // Lift carries the share of the weight that the power allows, and steers the climb rate.
    const float weight = rb->useGravity() ? -engine::Physics::gravity().y : 0.f;
    const float climb = liftInput() * climbSpeed;
    // At full power with no input and no vertical speed this equals the weight, so the body
    // hovers. At half power half the weight is left over and it sinks.
    const float ay = power_ * (weight + (climb - v.y) * verticalResponse);

    engine::Transform* tr = transform();
    Vector3 heading = tr->forward();
    heading.y = 0;
    // With the nose straight up or down no horizontal direction is left to normalize, so world
    // forward stands in.
    heading = heading.sqrMagnitude() > 1e-8f ? heading.normalized() : Vector3::forward();
    const Vector3 wanted = heading * (forwardInput() * forwardSpeed);
    const Vector3 ah = (wanted - Vector3{v.x, 0, v.z}) * (horizontalResponse * power_);
    rb->AddForce({ah.x, ay, ah.z}, engine::ForceMode::Acceleration);

    // Spin about the vertical towards the asked turn rate; about the horizontal axes, turn
    // the up axis back towards the world's.
    const Vector3 w = rb->angularVelocity();
    // The cross product is the axis that tips the body upright, with the sine of the tilt as its
    // length: 30 degrees gives 0.5, times 4 is 2 rad/s. It shrinks to zero as the body levels.
    const Vector3 level = Vector3::Cross(tr->up(), Vector3::up()) * levelResponse;
    const float yawRate = turnInput() * turnSpeed * engine::Mathf::Deg2Rad;
    // At a rate of 4 and a 0.02 s step, 0.08 of the gap closes. The clamp keeps a long step from
    // overshooting the asked rate.
    const float turnBlend = engine::Mathf::Clamp01(turnResponse * dt) * power_;
    rb->SetAngularVelocity({engine::Mathf::Lerp(w.x, level.x, power_),
                            w.y + (yawRate - w.y) * turnBlend,
                            engine::Mathf::Lerp(w.z, level.z, power_)});
}

}  // namespace packages
