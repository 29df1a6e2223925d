/*
 * Runs a vehicle one physics step at a time: inputs become torque, steering and grip on the wheel
 * colliders, and the wheels' turning then gives the engine RPM, which sets the fuel burnt. Awake
 * loads the fuel level and Start builds the wheel slots that every step works through, so a wheel
 * or drive type changed after Start is not picked up. The order within a step matters, because
 * ApplyWheels decides whether the car is reversing, UpdateEngine reads that for the RPM, and
 * StepFuel reads the RPM.
 */
#include "packages/car/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "engine/store/PlayerPrefs.h"

namespace packages {

namespace {

constexpr float kMsToKmh = 3.6f;
constexpr const char* kFuelSuffix = "FuelCapacity";
constexpr float kDefaultFuel = 100;
// Below this (km/h) the slide angle is not measured, and the pedals change direction.
constexpr float kSlowest = 5;
constexpr float kStandstill = 1;
constexpr float kGripShare = 0.95f;

// Where the suspension stands: 0 fully compressed, 1 fully extended or in the air.
float Travel(const engine::WheelCollider& wheel) {
    // A wheel with no suspension travel counts as extended, which also avoids a division by zero.
    if (!wheel.isGrounded() || wheel.suspensionDistance <= 0) return 1;
    return engine::Mathf::Clamp01(wheel.suspensionLength() / wheel.suspensionDistance);
}

// Gives null both for an empty wheel and for a wheel without a collider, so callers need a single
// test.
engine::WheelCollider* ColliderOf(const CarWheel* wheel) {
    return wheel ? wheel->wheelCollider.get() : nullptr;
}

}  // namespace

std::array<CarWheel*, 4> CarController::FourWheels() const {
    return {frontLeftWheel.get(), frontRightWheel.get(), rearLeftWheel.get(), rearRightWheel.get()};
}

float CarController::speed() const {
    const engine::Rigidbody* rb = body.get();
    return rb ? rb->velocity().magnitude() * kMsToKmh : 0.f;
}

bool CarController::nitroActive() const {
    const CarControls* c = controls.get();
    return useNitro && c && c->nitroActive();
}

void CarController::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody>();
    // Built once, so vehicleName has to be set before Awake; a later change would still save under
    // the old key.
    fuelKey_ = vehicleName + kFuelSuffix;
    // A car never saved starts at 100, above the default capacity of 62; the first StepFuel with
    // consumption on clamps it to 62.
    fuelTank = engine::PlayerPrefs::GetFloat(fuelKey_, kDefaultFuel);
}

void CarController::Start() {
    if (!controls)
        for (CarControls* panel : engine::FindObjectsOfType<CarControls>(true))
            if (panel->servesAnyCar) {
                controls = panel;
                break;
            }
    CollectWheels();
}

// Fills slots_ and sideStiffness_ index for index; ApplyWheels and OnDisable rely on that match.
// The stiffness is read here, before the first step scales it.
void CarController::CollectWheels() {
    slots_.clear();
    const bool frontDriven = wheelDrive != WheelDrive::RearWheelDrive;
    const bool rearDriven = wheelDrive != WheelDrive::FrontWheelDrive;
    auto add = [&](CarWheel* wheel, bool front, bool left) {
        if (wheel) slots_.push_back({wheel, front, front ? frontDriven : rearDriven, left});
    };
    add(frontLeftWheel.get(), true, true);
    add(frontRightWheel.get(), true, false);
    add(rearLeftWheel.get(), false, true);
    add(rearRightWheel.get(), false, false);
    for (const auto& extra : extraRearWheels) {
        CarWheel* wheel = extra.get();
        // Extra wheels have no named side, so their place decides: negative x in the car's own
        // space is left.
        const bool left =
            wheel && transform()->InverseTransformPoint(wheel->transform()->position()).x < 0;
        add(wheel, false, left);
    }
    sideStiffness_.clear();
    for (const WheelSlot& slot : slots_) {
        const engine::WheelCollider* wc = ColliderOf(slot.wheel);
        // A slot without a collider still gets an entry, or the later indices would shift.
        sideStiffness_.push_back(wc ? wc->sidewaysFriction.stiffness : 1.f);
    }
}

void CarController::OnDisable() {
    // A parked car keeps no torque on its wheels and its tyres as they were set.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        engine::WheelCollider* wc = ColliderOf(slots_[i].wheel);
        if (!wc) continue;
        wc->motorTorque = 0;
        wc->brakeTorque = 0;
        wc->steerAngle = 0;
        wc->sidewaysFriction.stiffness = sideStiffness_[i];
    }
    steer_ = 0;
    throttleInput_ = brakeInput_ = steerInput_ = handbrakeInput_ = 0;
    // engineRunning_ stays as it was, so a car disabled with its engine on resumes when enabled
    // again, and UpdateEngine restarts the sound.
    if (engine::AudioSource* sound = engineSound.get()) sound->Stop();
}

void CarController::StartEngine() {
    StartEngine(false);
}

void CarController::StartEngine(bool instantStart) {
    if (engineRunning_) return;
    if (instantStart || engineStartDelay <= 0) {
        engineStarting_ = false;
        engineRunning_ = true;
        engineRPM_ = minEngineRPM;
        return;
    }
    // A repeated call must not restart the countdown. An instant start has already returned above,
    // so it cuts the cranking short.
    if (engineStarting_) return;
    engineStarting_ = true;
    startTimer_ = engineStartDelay;
}

void CarController::KillEngine() {
    engineRunning_ = false;
    engineStarting_ = false;
    engineRPM_ = 0;
    if (engine::AudioSource* sound = engineSound.get()) sound->Stop();
}

void CarController::RefillTank() {
    fuelTank = std::max(fuelTankCapacity, 0.f);
    if (FuelBarFill) FuelBarFill(1);
    engine::PlayerPrefs::SetFloat(fuelKey_, fuelTank);
    // StepFuel switches consumption off at empty, so a refill has to switch it back on.
    useFuelConsumption = true;
    outOfFuel = false;
    StartEngine();
}

void CarController::Update() {
    if (!useKeyboard) return;
    // Read per frame, since a key press can fall between two physics steps.
    if (engine::Input::GetKeyDown(nitroKey))
        if (CarControls* c = controls.get()) c->UseNitro();
}

void CarController::FixedUpdate() {
    engine::Rigidbody* rb = body.get();
    if (!rb) return;
    const float dt = engine::Time::deltaTime();
    const engine::Transform* t = transform();
    const engine::Vector3 velocity = rb->velocity();
    const float kmh = velocity.magnitude() * kMsToKmh;
    // Signed, unlike kmh: a negative value means rolling backwards, which ApplyWheels needs to
    // choose between braking and driving.
    const float forwardKmh = engine::Vector3::Dot(velocity, t->forward()) * kMsToKmh;
    // Drops motion along the car's own up axis, so bouncing does not count as sliding.
    const engine::Vector3 flat = engine::Vector3::ProjectOnPlane(velocity, t->up());
    driftAngle_ = flat.magnitude() * kMsToKmh > kSlowest
                      ? engine::Vector3::SignedAngle(t->forward(), flat, t->up())
                      : 0.f;

    if (engineStarting_) {
        startTimer_ -= dt;
        if (startTimer_ <= 0) {
            engineStarting_ = false;
            engineRunning_ = true;
            engineRPM_ = minEngineRPM;
        }
    }
    // Checked before the wheels are driven, so an engine started on an empty tank gives no torque
    // in this step.
    if (fuelTank <= 0 && (engineRunning_ || engineStarting_)) KillEngine();

    ReadInputs();
    ApplyWheels(dt, kmh, forwardKmh);
    ApplyAntiRoll(*rb, frontLeftWheel.get(), frontRightWheel.get(), antiRollFrontHorizontal);
    ApplyAntiRoll(*rb, rearLeftWheel.get(), rearRightWheel.get(), antiRollRearHorizontal);
    UpdateEngine(dt);
    StepFuel(dt);
    // Checked again because StepFuel may just have emptied the tank; the engine then reads as
    // stopped before the next step.
    if (fuelTank <= 0 && (engineRunning_ || engineStarting_)) KillEngine();
}

void CarController::ReadInputs() {
    float gas = 0, brake = 0, steer = 0, hand = 0;
    if (const CarControls* c = controls.get()) {
        gas += c->gasInput();
        brake += c->brakeInput();
        steer += c->steerInput();
        hand += c->handbrakeInput();
    }
    if (useKeyboard) {
        const float vertical = engine::Input::GetAxis("Vertical");
        // One axis serves both pedals: -0.6 gives no gas and 0.6 of brake.
        gas += std::max(vertical, 0.f);
        brake += std::max(-vertical, 0.f);
        steer += engine::Input::GetAxis("Horizontal");
        if (engine::Input::GetKey(handbrakeKey)) hand += 1;
    }
    throttleInput_ = fuelTank <= 0 ? 0.f : engine::Mathf::Clamp01(gas);
    brakeInput_ = engine::Mathf::Clamp01(brake);
    steerInput_ = engine::Mathf::Clamp(steer, -1.f, 1.f);
    handbrakeInput_ = engine::Mathf::Clamp01(hand);
}

// Estimates the torque the tyre can pass to the ground at its present slip, less a 5% margin. A
// contact force of 4000 N, a friction value of 1 and a radius of 0.35 m give 1330 Nm. A wheel in
// the air returns 0, which ApplyWheels takes as "no limit", not as "no torque".
float CarController::GripTorque(const engine::WheelCollider& wheel) const {
    engine::WheelHit hit;
    if (!wheel.GetGroundHit(hit)) return 0;
    return hit.force * wheel.forwardFriction.Evaluate(hit.forwardSlip) * wheel.radius * kGripShare;
}

// Settles drive and brake for the whole car first, then adjusts them wheel by wheel for the
// handbrake, engine braking and the assists. Later steps override earlier ones, so their order is
// part of the result.
void CarController::ApplyWheels(float dt, float kmh, float forwardKmh) {
    const bool nitro = nitroActive();
    const float top = maxSpeed + (nitro ? nitroExtraSpeed : 0.f);
    float drive = 0, brake = 0;
    // The test also holds at any backward speed, so the car goes on reversing once it has begun.
    // Full brake then drives with half the engine torque, -1200 Nm by default.
    reversing_ = brakeInput_ > 0 && throttleInput_ <= 0 && forwardKmh < kStandstill;
    if (reversing_) {
        drive = -brakeInput_ * engineTorque * 0.5f;
        // Speed limits only cut the drive and add no pedal braking, so a slope can still carry the
        // car past them.
        if (-forwardKmh > maxReverseSpeed) drive = 0;
    } else if (throttleInput_ > 0 && forwardKmh < -kSlowest) {
        brake = throttleInput_ * brakeTorque;
    } else {
        drive = throttleInput_ * engineTorque * (nitro ? nitroTorqueMultiplier : 1.f);
        if (forwardKmh > top) drive = 0;
        brake = brakeInput_ * brakeTorque;
        if (brake > 0) drive = 0;
    }
    if (!engineRunning_) drive = 0;

    int driven = 0;
    for (const WheelSlot& slot : slots_)
        if (slot.driven && ColliderOf(slot.wheel)) ++driven;
    // Only driven wheels with a collider share the torque, so no part of it is lost: 2400 Nm over
    // two wheels is 1200 each.
    const float perWheel = driven > 0 ? drive / static_cast<float>(driven) : 0.f;

    // Steering: less lock at speed, into a slide with the counter-steering assist.
    const float lock =
        engine::Mathf::Lerp(steerAngle, highSpeedSteerAngle, kmh / std::max(maxSpeed, 1.f));
    // At 100 km/h with a maxSpeed of 200 the lock lies halfway between 35 and 10, so full steering
    // asks for 22.5 degrees.
    float wanted = steerInput_ * lock;
    // drifting_ still holds the previous step's result, as the slip is measured in the loop below.
    // A slide of 20 degrees adds 10 at the default factor.
    if (useCounterSteering && !waterMode && drifting_)
        wanted += driftAngle_ * counterSteeringFactor;
    // The limit is the standstill lock, so the assist can turn the wheels further than the
    // driver's own input does at speed.
    wanted = engine::Mathf::Clamp(wanted, -steerAngle, steerAngle);
    steer_ = engine::Mathf::MoveTowards(steer_, wanted, steeringSpeed * dt);

    const bool assists = !waterMode;
    bool rearSliding = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const WheelSlot& slot = slots_[i];
        engine::WheelCollider* wc = ColliderOf(slot.wheel);
        if (!wc) continue;
        float motor = slot.driven ? perWheel : 0.f;
        float wheelBrake = brake;
        const bool handbraked = !slot.front && handbrakeInput_ > 0;
        if (handbraked) wheelBrake = std::max(wheelBrake, handbrakeInput_ * handbrakeTorque);
        // Tests the resulting torque, not the pedals, so this drag also acts with the engine off
        // or the drive cut at top speed. It comes before the traction limit, which therefore
        // cannot trigger it.
        if (slot.driven && motor == 0 && wheelBrake == 0) wheelBrake = engineBrakeTorque;
        const float grip = GripTorque(*wc);
        // Without the grip test, a wheel in the air would have its motor and brake torque clamped
        // to 0.
        if (assists && grip > 0) {
            if (tractionControl) motor = engine::Mathf::Clamp(motor, -grip, grip);
            // The handbrake is exempt, so its full torque can lock the rear wheels.
            if (antiLockBrakes && !handbraked) wheelBrake = std::min(wheelBrake, grip);
        }
        wc->motorTorque = motor;
        wc->brakeTorque = wheelBrake;
        wc->steerAngle = slot.front ? steer_ : 0.f;
        // Starts from the stored value each step; scaling the collider's current value would
        // shrink it again and again. With the handbrake on in water, the default shares leave 0.35
        // x 0.5 = 0.175 of it.
        float side = sideStiffness_[i];
        if (waterMode) side *= waterSidewaysGrip;
        if (handbraked) side *= handbrakeSidewaysGrip;
        wc->sidewaysFriction.stiffness = side;
        const float camber = slot.front ? frontCamber : rearCamber;
        // The sign flips on the right so that the two sides mirror each other.
        slot.wheel->camber = slot.left ? camber : -camber;

        engine::WheelHit hit;
        if (!slot.front && wc->GetGroundHit(hit) && std::fabs(hit.sidewaysSlip) > driftThreshold)
            rearSliding = true;
    }
    drifting_ = rearSliding;
}

void CarController::ApplyAntiRoll(engine::Rigidbody& rb, CarWheel* left, CarWheel* right,
                                  float strength) {
    engine::WheelCollider* l = ColliderOf(left);
    engine::WheelCollider* r = ColliderOf(right);
    if (!l || !r || strength == 0 || waterMode) return;
    // Travel of 0.3 on the left and 0.7 on the right at strength 2500 gives -1000: the compressed
    // left side is pushed up by 1000 N and the right side down by as much, which levels the car. A
    // wheel in the air counts as 1 but gets no push itself.
    const float force = (Travel(*l) - Travel(*r)) * strength;
    if (force == 0) return;
    if (l->isGrounded())
        rb.AddForceAtPosition(l->transform()->up() * -force, l->transform()->position());
    if (r->isGrounded())
        rb.AddForceAtPosition(r->transform()->up() * force, r->transform()->position());
}

// The RPM follows from the wheels and feeds the sound, the fuel use and the getter; the drive
// torque does not depend on it.
void CarController::UpdateEngine(float dt) {
    engine::AudioSource* sound = engineSound.get();
    if (!engineRunning_) {
        engineRPM_ = 0;
        return;
    }
    float wheelRpm = 0, radius = 0;
    int driven = 0;
    for (const WheelSlot& slot : slots_) {
        const engine::WheelCollider* wc = ColliderOf(slot.wheel);
        if (!slot.driven || !wc) continue;
        // The absolute value lets the RPM rise in reverse too.
        wheelRpm += std::fabs(wc->rpm());
        radius += wc->radius;
        ++driven;
    }
    const float span = std::max(maxEngineRPM - minEngineRPM, 0.f);
    float wanted = minEngineRPM;
    if (driven > 0) {
        wheelRpm /= static_cast<float>(driven);
        radius /= static_cast<float>(driven);
        // One fixed ratio that puts the top speed at the red line.
        const float topWheelRpm =
            maxSpeed / kMsToKmh / (2 * engine::Mathf::PI * std::max(radius, 0.01f)) * 60;
        // With a radius of 0.35 m and a maxSpeed of 200, the top wheel speed is about 1516 rpm;
        // wheels at half of that ask for 800 + 3100 = 3900.
        wanted += wheelRpm * span / std::max(topWheelRpm, 1.f);
    }
    // Lets the engine rev at a standstill: full gas asks for at least 800 + 1550 = 2350. Taking
    // the larger value, not the sum, means this stops mattering once the wheels ask for more.
    wanted =
        std::max(wanted, minEngineRPM + std::max(throttleInput_, reversing_ ? brakeInput_ : 0.f) *
                                            span * 0.25f);
    wanted = engine::Mathf::Clamp(wanted, minEngineRPM, maxEngineRPM);
    // Closes 16% of the gap in a step of 0.02 s; the cap of 1 stops long steps from overshooting.
    engineRPM_ = engine::Mathf::Clamp(engineRPM_ + (wanted - engineRPM_) * std::min(1.f, 8 * dt),
                                      minEngineRPM, maxEngineRPM);
    if (sound) {
        if (!sound->isPlaying()) sound->Play();
        // Runs from 0.8 at idle to 1.6 at the red line, and stays at 0.8 when the RPM range is
        // empty.
        sound->SetPitch(0.8f + 0.8f * (span > 0 ? (engineRPM_ - minEngineRPM) / span : 0.f));
    }
}

void CarController::StepFuel(float dt) {
    if (!useFuelConsumption) return;
    const float capacity = std::max(fuelTankCapacity, 0.f);
    // Idling burns fuel as well: 800 RPM at a rate of 0.1 uses 0.008 a second, and 7000 RPM uses
    // 0.07. A stopped engine reads 0 RPM and uses none.
    fuelTank = engine::Mathf::Clamp(fuelTank - engineRPM_ / 10000.f * fuelConsumptionRate * dt, 0.f,
                                    capacity);
    const float fill = capacity > 0 ? fuelTank / capacity : 0.f;
    if (FuelBarFill) FuelBarFill(fill);
    engine::PlayerPrefs::SetFloat(fuelKey_, fuelTank);
    // Comes after the bar and the save, so both receive the final 0 before consumption stops. A
    // capacity of zero or less counts as empty at once.
    if (!(fill > 0)) {
        outOfFuel = true;
        useFuelConsumption = false;
    }
}

}  // namespace packages
