#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody.h"
#include "packages/helicopter/HoldButton.h"

namespace packages {

class HelicopterRotor;

// Flies a helicopter's rigid body from the helicopter panel's controls. Enabling the
// controller starts the engine; its power spools up over spoolUpTime and everything below
// scales with it, so a cold helicopter stays on the ground and one whose engine is off
// sinks as the power runs down. At full power the body holds its height against gravity
// and climbs or sinks at up to climbSpeed, flies along its heading at up to forwardSpeed
// and turns at up to turnSpeed, while its roll and pitch are levelled out.
//
// Controls, each clamped to -1..1 after adding its sources: lift from upButton/downButton
// and the keys liftUpKey/liftDownKey; forward from forwardButton/backButton and the
// "Vertical" axis; turn from turnRightButton/turnLeftButton and the "Horizontal" axis.
class HelicopterController : public engine::Behaviour {
public:
    engine::Ref<HoldButton> upButton;
    engine::Ref<HoldButton> downButton;
    engine::Ref<HoldButton> forwardButton;
    engine::Ref<HoldButton> backButton;
    engine::Ref<HoldButton> turnLeftButton;
    engine::Ref<HoldButton> turnRightButton;
    // Off: the keys and axes are not read (the panel alone flies it).
    bool useKeyboard = true;
    engine::KeyCode liftUpKey = engine::KeyCode::E;
    engine::KeyCode liftDownKey = engine::KeyCode::Q;

    // The engine's sound; switched by whoever seats the pilot.
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<HelicopterRotor> mainRotor;
    engine::Ref<HelicopterRotor> tailRotor;
    // This object's body when unset.
    engine::Ref<engine::Rigidbody> body;

    float climbSpeed = 8;
    float forwardSpeed = 30;
    // Degrees per second.
    float turnSpeed = 60;
    // Rates (per second) at which the velocities close on what the controls ask for.
    float verticalResponse = 2;
    float horizontalResponse = 1;
    float turnResponse = 4;
    float levelResponse = 4;
    // Seconds from a cold engine to full power (and from full power back to none).
    float spoolUpTime = 2;

    void StartEngine();
    void EngineOff();
    bool isEngineOn() const { return engineOn_; }
    // 0 (cold) to 1 (full power).
    float enginePower() const { return power_; }

    float liftInput() const;
    float forwardInput() const;
    float turnInput() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool engineOn_ = false;
    float power_ = 0;
};

}  // namespace packages
