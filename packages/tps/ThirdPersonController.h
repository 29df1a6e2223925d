#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/tps/Joystick.h"

namespace packages {

// Walks a character with a rigid body and a capsule. Each physics step it reads the
// move input (a scripted input, else the joystick, else the keyboard axes), turns it to
// the ground plane relative to the camera's heading and sets the body's horizontal
// velocity; gravity keeps the vertical one. The character turns to face where it goes.
// In Awake a capsule without a material gets a frictionless one of its own, so contacts
// never brake the walk; content that sets a material keeps it.
class ThirdPersonController : public engine::Behaviour {
public:
    float walkSpeed = 2.5f;
    float runSpeed = 5.5f;
    engine::Ref<Joystick> joystick;
    // Its yaw orients the input; world axes when unset.
    engine::Ref<engine::Transform> cameraTransform;
    // Holds the character still and refuses jumps.
    bool lockMovement = false;
    // "Horizontal"/"Vertical" axes, LeftShift to sprint and the "Jump" button.
    bool useKeyboard = true;
    // Metres at the top of a jump.
    float jumpHeight = 1.2f;

    // The input used by the last step, magnitude at most 1.
    engine::Vector2 moveInput() const { return moveInput_; }
    bool isRunning() const { return running_; }
    bool isGrounded() const { return grounded_; }
    // Horizontal speed the last step asked for, m/s.
    float speed() const { return speed_; }
    engine::Rigidbody* rigidbody() const { return body_.get(); }

    // Overrides joystick and keyboard until cleared; read like the stick, so (0, 1) is
    // "forward" along the camera's heading (world +Z without a camera).
    void SetMoveInput(engine::Vector2 input);
    void ClearMoveInput() { hasScriptedInput_ = false; }
    // Whether the jump happened: only on the ground and while movement is not locked.
    bool Jump();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    engine::Vector2 ReadInput() const;
    engine::Vector3 CameraRelative(engine::Vector2 input) const;
    bool CheckGround() const;

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    engine::Vector2 scriptedInput_;
    bool hasScriptedInput_ = false;
    engine::Vector2 moveInput_;
    float speed_ = 0;
    bool running_ = false;
    bool grounded_ = false;
    // Right after a jump the feet are still near the ground; the ray must not call that
    // standing.
    float airborneFor_ = 0;
};

}  // namespace packages
