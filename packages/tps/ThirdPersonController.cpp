#include "packages/tps/ThirdPersonController.h"

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"

namespace packages {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
// How far below the feet still counts as standing.
constexpr float kGroundProbe = 0.15f;
// The ray starts this far above the feet, so it never starts inside the ground.
constexpr float kProbeLift = 0.1f;
constexpr float kTurnDegreesPerSecond = 720;
constexpr float kJumpGrace = 0.2f;
}  // namespace

void ThirdPersonController::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    capsule_ = GetComponent<engine::CapsuleCollider>();
    // A material assigned beforehand is left as it is.
    if (capsule_ && !capsule_->sharedMaterial()) {
        // The body's velocity is what the controller asks for: ground friction must not
        // take speed off the walk, nor walls hold the character where it brushes them.
        auto slick = std::make_shared<engine::PhysicMaterial>("Character");
        slick->dynamicFriction = 0;
        slick->staticFriction = 0;
        // Taking the smaller value lets the zeros above win, where an average would keep part of
        // the ground's friction.
        slick->frictionCombine = engine::PhysicMaterialCombine::Minimum;
        capsule_->SetMaterial(std::move(slick));
    }
    if (body_) {
        // Only the controller turns the character; contacts must not tip it over.
        body_->SetConstraints(body_->constraints() | engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ);
    }
}

void ThirdPersonController::SetMoveInput(Vector2 input) {
    scriptedInput_ = Vector2::ClampMagnitude(input, 1);
    // ReadInput tests this flag and not the length, so a scripted zero holds the character still
    // over stick and keys.
    hasScriptedInput_ = true;
}

void ThirdPersonController::Update() {
    // Polled per frame, since a frame without a fixed step would otherwise miss the press.
    if (useKeyboard && engine::Input::GetButtonDown("Jump")) Jump();
}

Vector2 ThirdPersonController::ReadInput() const {
    if (hasScriptedInput_) return scriptedInput_;
    if (joystick && joystick->Direction().sqrMagnitude() > 0) return joystick->Direction();
    if (!useKeyboard) return Vector2::zero();
    const Vector2 keys{engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    // Two keys held together would give a length of about 1.41; the clamp keeps diagonals no
    // faster.
    return Vector2::ClampMagnitude(keys, 1);
}

Vector3 ThirdPersonController::CameraRelative(Vector2 input) const {
    // Only the yaw is used, so a camera looking down does not shorten or tilt the walk.
    const float yaw = cameraTransform ? cameraTransform->eulerAngles().y : 0.f;
    return Quaternion::Euler(0, yaw, 0) * Vector3{input.x, 0, input.y};
}

bool ThirdPersonController::CheckGround() const {
    Vector3 feet = transform()->position();
    if (capsule_ && capsule_->enabled()) {
        Vector3 a, b;
        capsule_->WorldSegment(a, b);
        feet = (a.y < b.y ? a : b) - Vector3::up() * capsule_->worldRadius();
    }
    const Vector3 origin = feet + Vector3::up() * kProbeLift;
    // Every fixed step: into a buffer of our own, not a fresh list.
    std::array<engine::RaycastHit, 16> buffer;
    const int count = engine::Physics::RaycastNonAlloc(
        origin, Vector3::down(), buffer, kProbeLift + kGroundProbe,
        engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
    for (const auto& hit : std::span(buffer.data(), static_cast<std::size_t>(count))) {
        const engine::Transform* t = hit.collider->transform();
        if (t == transform() || t->IsChildOf(transform())) continue;
        if (body_ && hit.collider->attachedRigidbody() == body_.get()) continue;
        return true;
    }
    return false;
}

void ThirdPersonController::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // Just after takeoff the probe still reaches the ground, so the character is held airborne
    // until the grace time runs out; otherwise a second jump could start in the air.
    if (airborneFor_ > 0) {
        airborneFor_ -= dt;
        grounded_ = false;
    } else {
        grounded_ = CheckGround();
    }

    const Vector2 input = lockMovement ? Vector2::zero() : ReadInput();
    const float amount = input.magnitude();
    const bool sprint = useKeyboard && engine::Input::GetKey(engine::KeyCode::LeftShift);
    moveInput_ = input;
    // The stick has two gears: 0.5 walks at half walkSpeed, while 0.6 already gives the full
    // runSpeed. Shift runs at any tilt above zero.
    running_ = amount > 0 && (amount > 0.5f || sprint);
    speed_ = running_ ? runSpeed : walkSpeed * amount;
    if (!body_) return;

    const Vector3 direction = amount > 0 ? CameraRelative(input).normalized() : Vector3::zero();
    const Vector3 planar = direction * speed_;
    // The vertical part is kept so that gravity and jumps carry on.
    body_->SetVelocity({planar.x, body_->velocity().y, planar.z});
    // Without input there is no direction to face, so the last heading stays.
    if (amount > 0) {
        const Quaternion facing = Quaternion::LookRotation(direction);
        body_->MoveRotation(
            Quaternion::RotateTowards(body_->rotation(), facing, kTurnDegreesPerSecond * dt));
    }
}

// A character switched off (boarding a vehicle) comes back standing wherever it is put.
void ThirdPersonController::OnDisable() {
    // A leftover grace time would keep the character airborne for its first steps after being
    // enabled again.
    airborneFor_ = 0;
    speed_ = 0;
    running_ = false;
}

bool ThirdPersonController::Jump() {
    if (!grounded_ || lockMovement || !body_) return false;
    const float g = std::fabs(engine::Physics::gravity().y);
    Vector3 velocity = body_->velocity();
    // The launch speed that rises to jumpHeight under gravity: with gravity 10 and height 1.25 it
    // is 5. It replaces any vertical speed the body had.
    velocity.y = engine::Mathf::Sqrt(2 * g * jumpHeight);
    body_->SetVelocity(velocity);
    // Cleared here, not at the next fixed step, so a second call in between is refused.
    grounded_ = false;
    airborneFor_ = kJumpGrace;
    return true;
}

}  // namespace packages
