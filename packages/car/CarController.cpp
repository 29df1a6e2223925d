/*
 * Turns pedals, steering and fuel level into torque, brake and steer angle on the wheel colliders,
 * once per physics step. Start fills slots_ and the parallel sideStiffness_, and the wheel loops
 * index both by the same slot. FixedUpdate then runs a fixed chain: inputs, gear, wheels,
 * resistance and anti-roll, engine RPM, fuel. RPM is updated after the wheels, so a step's torque
 * comes from the RPM the step before left. OnDisable clears the wheels and restores their
 * stiffness, while the fuel level outlives the object in PlayerPrefs.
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
constexpr float kGravity = 9.81f;
// The top gear meets the red line this much above maxSpeed.
constexpr float kRedLineMargin = 1.04f;
// Converts rad/s to revolutions per minute, about 9.55, so 100 rad/s is about 955 RPM.
constexpr float kRpmPerRadPerSecond = 60.f / (2.f * engine::Mathf::PI);

// Where the suspension stands: 0 fully compressed, 1 fully extended or in the air.
float Travel(const engine::WheelCollider& wheel) {
    // A suspension of no length also counts as extended, which keeps zero out of the division
    // below.
    if (!wheel.isGrounded() || wheel.suspensionDistance <= 0) return 1;
    return engine::Mathf::Clamp01(wheel.suspensionLength() / wheel.suspensionDistance);
}

// Null for an empty reference and for a wheel without a collider alike, so callers test one
// pointer.
engine::WheelCollider* ColliderOf(const CarWheel* wheel) {
    return wheel ? wheel->wheelCollider.get() : nullptr;
}

}  // namespace

std::array<CarWheel*, 4> CarController::FourWheels() const {
    return {frontLeftWheel.get(), frontRightWheel.get(), rearLeftWheel.get(), rearRightWheel.get()};
}

float CarController::speed() const {
    const engine::Rigidbody* rb = body.get();
    // The magnitude includes vertical motion, so a falling car has speed too.
    return rb ? rb->velocity().magnitude() * kMsToKmh : 0.f;
}

bool CarController::nitroActive() const {
    const CarControls* c = controls.get();
    return useNitro && c && c->nitroActive();
}

void CarController::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody>();
    fuelKey_ = vehicleName + kFuelSuffix;
    // Replaces whatever level the scene set. A tank never saved loads as 100, and the first
    // StepFuel clamps that to the capacity, 62 by default.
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

void CarController::CollectWheels() {
    slots_.clear();
    const bool frontDriven = wheelDrive != WheelDrive::RearWheelDrive;
    const bool rearDriven = wheelDrive != WheelDrive::FrontWheelDrive;
    auto add = [&](CarWheel* wheel, bool front, bool left) {
        // An empty reference gets no slot, but a wheel without a collider does, so loops over
        // slots_ must still test ColliderOf.
        if (wheel) slots_.push_back({wheel, front, front ? frontDriven : rearDriven, left});
    };
    add(frontLeftWheel.get(), true, true);
    add(frontRightWheel.get(), true, false);
    add(rearLeftWheel.get(), false, true);
    add(rearRightWheel.get(), false, false);
    for (const auto& extra : extraRearWheels) {
        CarWheel* wheel = extra.get();
        // Extra wheels come without a side, so local x decides: negative is left. The side only
        // sets the sign of the camber.
        const bool left =
            wheel && transform()->InverseTransformPoint(wheel->transform()->position()).x < 0;
        add(wheel, false, left);
    }
    sideStiffness_.clear();
    float frontZ = 0, rearZ = 0;
    int fronts = 0, rears = 0;
    for (const WheelSlot& slot : slots_) {
        const engine::WheelCollider* wc = ColliderOf(slot.wheel);
        // Pushed even for a slot without a collider, or the indices of the two lists would drift
        // apart.
        sideStiffness_.push_back(wc ? wc->sidewaysFriction.stiffness : 1.f);
        const float z = transform()->InverseTransformPoint(slot.wheel->transform()->position()).z;
        (slot.front ? frontZ : rearZ) += z;
        ++(slot.front ? fronts : rears);
    }
    // Mean front z less mean rear z: fronts at 1.4 and rears at -1.3 give 2.7. With either axle
    // empty it is 0, which makes SteerLock skip its grip limit.
    wheelbase_ = fronts > 0 && rears > 0 ? frontZ / static_cast<float>(fronts) - rearZ / static_cast<float>(rears) : 0.f;
    if (finalDriveRatio <= 0 && !gearRatios.empty()) {
        float radius = 0;
        DrivenWheelRpm(&radius);
        // With the defaults and 0.35 m wheels, 200 km/h x 1.04 is 57.8 m/s, or 165 rad/s at the
        // wheel. The red line, 7000 RPM, is 733 rad/s, so the final drive becomes 733 / 165 /
        // 0.82, about 5.42.
        const float topWheelSpin = maxSpeed * kRedLineMargin / kMsToKmh / std::max(radius, 0.01f);
        finalDriveRatio =
            maxEngineRPM / kRpmPerRadPerSecond / std::max(topWheelSpin, 0.01f) / std::max(gearRatios.back(), 0.01f);
    }
}

float CarController::DrivenWheelRpm(float* radius) const {
    float spin = 0, size = 0;
    int driven = 0;
    for (const WheelSlot& slot : slots_) {
        const engine::WheelCollider* wc = ColliderOf(slot.wheel);
        if (!slot.driven || !wc) continue;
        spin += wc->rpm();
        size += wc->radius;
        ++driven;
    }
    if (driven == 0) {
        // Callers divide by the radius, so they get a usable size even with no driven collider.
        if (radius) *radius = 0.35f;
        return 0;
    }
    if (radius) *radius = size / static_cast<float>(driven);
    return spin / static_cast<float>(driven);
}

float CarController::Ratio() const {
    if (gearRatios.empty()) return 0;
    // The reverse ratio carries no sign; ApplyWheels makes the drive negative instead. Gear 1
    // reads index 0, and the clamp keeps the index inside the list if gearRatios gets shorter
    // while driving.
    const float box = gear_ < 0 ? reverseGearRatio
                                : gearRatios[static_cast<std::size_t>(std::clamp(gear_, 1, static_cast<int>(gearRatios.size())) - 1)];
    return box * finalDriveRatio;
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
    gear_ = 1;
    shiftTimer_ = 0;
    throttleInput_ = brakeInput_ = steerInput_ = handbrakeInput_ = 0;
    // Only the sound stops here: engineRunning_ keeps its value, and UpdateEngine plays the source
    // again once steps resume.
    if (engine::AudioSource* sound = engineSound.get()) sound->Stop();
}

void CarController::StartEngine() {
    StartEngine(false);
}

void CarController::StartEngine(bool instantStart) {
    if (engineRunning_) return;
    // Tested before engineStarting_, so an instant start also cuts short a crank already under
    // way.
    if (instantStart || engineStartDelay <= 0) {
        engineStarting_ = false;
        engineRunning_ = true;
        engineRPM_ = minEngineRPM;
        return;
    }
    // A repeated call while cranking must not restart the countdown.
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
    // Signed, negative when rolling backwards. Gear and pedal choices use this one; the steering
    // lock uses the unsigned kmh.
    const float forwardKmh = engine::Vector3::Dot(velocity, t->forward()) * kMsToKmh;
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
    // Checked here so that an engine started on an empty tank never drives this step, and again
    // after StepFuel so that the step that drains the tank also stops the engine.
    if (fuelTank <= 0 && (engineRunning_ || engineStarting_)) KillEngine();

    // The order matters: UpdateGearbox picks the direction from these fresh pedals, and
    // ApplyWheels reads the gear, direction and shift timer it leaves.
    ReadInputs();
    UpdateGearbox(dt, forwardKmh);
    ApplyWheels(dt, kmh, forwardKmh);
    ApplyResistance(*rb, dt);
    ApplyAntiRoll(*rb, frontLeftWheel.get(), frontRightWheel.get(), antiRollFrontHorizontal);
    ApplyAntiRoll(*rb, rearLeftWheel.get(), rearRightWheel.get(), antiRollRearHorizontal);
    UpdateEngine(dt);
    StepFuel(dt);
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
        gas += std::max(vertical, 0.f);
        brake += std::max(-vertical, 0.f);
        steer += engine::Input::GetAxis("Horizontal");
        if (engine::Input::GetKey(handbrakeKey)) hand += 1;
    }
    // An empty tank mutes only the gas. Reverse runs on the brake pedal and is held off by the
    // stopped engine instead.
    throttleInput_ = fuelTank <= 0 ? 0.f : engine::Mathf::Clamp01(gas);
    brakeInput_ = engine::Mathf::Clamp01(brake);
    steerInput_ = engine::Mathf::Clamp(steer, -1.f, 1.f);
    handbrakeInput_ = engine::Mathf::Clamp01(hand);
}

float CarController::GripTorque(const engine::WheelCollider& wheel) const {
    engine::WheelHit hit;
    if (!wheel.GetGroundHit(hit)) return 0;
    // The torque the tyre can pass on at its present slip, less 5%. A load of 4000 N, a curve
    // value of 1 and a 0.35 m radius give 1330 Nm. The 0 returned off the ground means no limit to
    // ApplyWheels.
    return hit.force * wheel.forwardFriction.Evaluate(hit.forwardSlip) * wheel.radius * kGripShare;
}

void CarController::UpdateGearbox(float dt, float forwardKmh) {
    if (shiftTimer_ > 0) shiftTimer_ = std::max(shiftTimer_ - dt, 0.f);
    const int top = static_cast<int>(gearRatios.size());
    if (top == 0) return;
    // Rolling backwards keeps this true, since forwardKmh is then negative; touching the gas ends
    // it.
    reversing_ = brakeInput_ > 0 && throttleInput_ <= 0 && forwardKmh < kStandstill;
    if (reversing_) {
        gear_ = -1;
        return;
    }
    // Leaving reverse or coming to rest drops straight into first, without a shift pause.
    if (gear_ < 0 || forwardKmh < kStandstill) {
        gear_ = 1;
        return;
    }
    if (shiftTimer_ > 0) return;
    // Shifts follow the road speed, not wheels spinning on a loose surface, so a gear that
    // only spun its tyres does not send the box hunting up and down.
    float radius = 0;
    DrivenWheelRpm(&radius);
    // At 100 km/h on 0.35 m wheels with a final drive of 5.42, third gear gives about 6570 RPM,
    // past 6500, so the box shifts up; fourth then gives about 5130 and holds.
    const float rpm = forwardKmh / kMsToKmh / std::max(radius, 0.01f) * kRpmPerRadPerSecond * Ratio();
    // The thresholds must stay further apart than one gear step. First to second at 6500 lands at
    // 6500 x 2.2 / 3.3, about 4330, clear of the 3000 that would shift back down.
    if (gear_ < top && throttleInput_ > 0 && rpm >= shiftUpRPM) {
        ++gear_;
        shiftTimer_ = shiftTime;
    } else if (gear_ > 1 && rpm < shiftDownRPM) {
        --gear_;
    }
}

float CarController::SteerLock(float kmh) const {
    const float lock = engine::Mathf::Lerp(steerAngle, highSpeedSteerAngle, kmh / std::max(maxSpeed, 1.f));
    const float speed = kmh / kMsToKmh;
    const engine::WheelCollider* front = ColliderOf(frontLeftWheel.get());
    // The formulas below divide by the speed, so under 1 m/s the plain lock is used.
    if (waterMode || !front || wheelbase_ <= 0 || speed < 1) return lock;
    // The angle whose turn asks the front tyres for all the grip they have, plus the slip at
    // which that grip peaks: more lock than this only slides the fronts.
    const engine::WheelFrictionCurve& side = front->sidewaysFriction;
    const float grip = side.extremumValue * side.stiffness * kGravity;
    // The tangent of the angle is wheelbase x sideways acceleration / speed squared. With 2.7 m, a
    // grip of 9.81 m/s^2 and 27.8 m/s (100 km/h) that is about 2 degrees, far below the 22.5 the
    // plain lock allows by default.
    const float turn = std::atan(wheelbase_ * grip / (speed * speed));
    // The peak slip is taken as a sideways speed, so dividing it by the road speed gives an angle.
    const float slip = std::atan(side.extremumSlip / speed);
    return std::min(lock, (turn + slip) * engine::Mathf::Rad2Deg);
}

void CarController::ApplyWheels(float dt, float kmh, float forwardKmh) {
    const bool nitro = nitroActive();
    const float top = maxSpeed + (nitro ? nitroExtraSpeed : 0.f);
    // Torque at the wheels, not the crank: at 3850 RPM the default curve gives 1, so first gear
    // with a final drive of 5.42 yields 250 x 3.3 x 5.42, about 4470 Nm, shared among the driven
    // wheels.
    const float torque = engineTorque * torqueCurve.Evaluate(engineRPM_ / std::max(maxEngineRPM, 1.f)) *
                         (nitro ? nitroTorqueMultiplier : 1.f) * Ratio();
    const bool limiter = engineRPM_ >= maxEngineRPM;
    float drive = 0, brake = 0;
    // In reverse the brake pedal acts as the gas, so brake stays 0.
    if (reversing_) {
        drive = -brakeInput_ * torque;
        if (-forwardKmh > maxReverseSpeed) drive = 0;
    } else if (throttleInput_ > 0 && forwardKmh < -kSlowest) {
        brake = throttleInput_ * brakeTorque;
    } else {
        drive = throttleInput_ * torque;
        // Above the top speed the drive is only cut, so when nitro ends the car slows by
        // resistance and engine braking.
        if (forwardKmh > top || limiter) drive = 0;
        brake = brakeInput_ * brakeTorque;
        if (brake > 0) drive = 0;
    }
    if (!engineRunning_ || shiftTimer_ > 0) drive = 0;

    int driven = 0;
    // A wheel without a collider gets no torque, so counting it would lose its share.
    for (const WheelSlot& slot : slots_)
        if (slot.driven && ColliderOf(slot.wheel)) ++driven;
    const float perWheel = driven > 0 ? drive / static_cast<float>(driven) : 0.f;
    // Off the gas the engine's friction holds the driven wheels back through the gears.
    const float engineBrake =
        driven > 0 && shiftTimer_ <= 0 ? engineBrakeTorque * Ratio() / static_cast<float>(driven) : 0.f;

    // Steering: less lock at speed, into a slide with the counter-steering assist.
    float wanted = steerInput_ * SteerLock(kmh);
    // drifting_ still holds the previous step's finding; the wheel loop below measures this
    // step's.
    if (useCounterSteering && !waterMode && drifting_)
        wanted += driftAngle_ * counterSteeringFactor;
    // Clamped to the full steerAngle rather than the reduced lock, which leaves the assist room to
    // counter-steer at speed.
    wanted = engine::Mathf::Clamp(wanted, -steerAngle, steerAngle);
    // At 180 degrees a second a 0.02 s step turns the wheels by at most 3.6 degrees.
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
        // The stronger of the two brakes wins; they do not add up.
        if (handbraked) wheelBrake = std::max(wheelBrake, handbrakeInput_ * handbrakeTorque);
        // Engine braking fills in only where a driven wheel has neither drive nor brake: by
        // default about 25 x 3.3 x 5.42 / 2, or 224 Nm a wheel in first.
        if (slot.driven && motor == 0 && wheelBrake == 0) wheelBrake = engineBrake;
        const float grip = GripTorque(*wc);
        if (assists && grip > 0) {
            if (tractionControl) motor = engine::Mathf::Clamp(motor, -grip, grip);
            // A handbraked wheel is left out, since its purpose is to lock and let the rear slide.
            if (antiLockBrakes && !handbraked) wheelBrake = std::min(wheelBrake, grip);
        }
        wc->motorTorque = motor;
        wc->brakeTorque = wheelBrake;
        wc->steerAngle = slot.front ? steer_ : 0.f;
        // Starts from the saved stiffness each step, not the collider's current one, or the cuts
        // would compound: 0.5 would become 0.25 a step later.
        float side = sideStiffness_[i];
        if (waterMode) side *= waterSidewaysGrip;
        if (handbraked) side *= handbrakeSidewaysGrip;
        wc->sidewaysFriction.stiffness = side;
        const float camber = slot.front ? frontCamber : rearCamber;
        // Mirrored, so that one setting leans both wheels of a pair the same way relative to the
        // car.
        slot.wheel->camber = slot.left ? camber : -camber;

        engine::WheelHit hit;
        // One rear wheel beyond the threshold is enough.
        if (!slot.front && wc->GetGroundHit(hit) && std::fabs(hit.sidewaysSlip) > driftThreshold)
            rearSliding = true;
    }
    drifting_ = rearSliding;
}

void CarController::ApplyResistance(engine::Rigidbody& rb, float dt) {
    const engine::Vector3 velocity = rb.velocity();
    // The body's linear drag is the game's to set (it parks a car on a heavy one); driving,
    // the air and the tyres below slow the car instead, so the controller hands that drag's
    // share of the step back.
    // As a push over the step, so what others read of the velocity meanwhile is untouched.
    if (rb.drag() > 0)
        rb.AddForce(velocity * (rb.drag() / (1 + rb.drag() * dt)), engine::ForceMode::Acceleration);
    const float speed = velocity.magnitude();
    int grounded = 0;
    for (const WheelSlot& slot : slots_)
        if (const engine::WheelCollider* wc = ColliderOf(slot.wheel); wc && wc->isGrounded()) ++grounded;
    // Off the ground (a jump) the car flies on as it was thrown.
    if (speed < 0.1f || grounded == 0) return;
    // At least one wheel is grounded here, so slots_ is not empty and the division holds.
    const float onWheels = static_cast<float>(grounded) / static_cast<float>(slots_.size());
    // A 1200 kg car at 30 m/s on all its wheels meets 0.45 x 900 = 405 N of air and about 177 N of
    // rolling resistance.
    const float resistance = airDrag * speed * speed + rollingResistance * rb.mass() * kGravity * onWheels;
    rb.AddForce(velocity * (-resistance / speed));
}

void CarController::ApplyAntiRoll(engine::Rigidbody& rb, CarWheel* left, CarWheel* right,
                                  float strength) {
    engine::WheelCollider* l = ColliderOf(left);
    engine::WheelCollider* r = ColliderOf(right);
    if (!l || !r || strength == 0 || waterMode) return;
    // With the left wheel at 0.7 and the right at 0.3 the force is 0.4 x 2500 = 1000 N: the body
    // is pushed down over the extended left wheel and up over the compressed right one, which
    // levels it.
    const float force = (Travel(*l) - Travel(*r)) * strength;
    if (force == 0) return;
    // A lifted wheel counts as fully extended, so it raises the force, but only the grounded side
    // is pushed.
    if (l->isGrounded())
        rb.AddForceAtPosition(l->transform()->up() * -force, l->transform()->position());
    if (r->isGrounded())
        rb.AddForceAtPosition(r->transform()->up() * force, r->transform()->position());
}

void CarController::UpdateEngine(float dt) {
    engine::AudioSource* sound = engineSound.get();
    if (!engineRunning_) {
        engineRPM_ = 0;
        return;
    }
    // Geared to the driven wheels; pulling away the clutch slips and lets the engine run up.
    const float gas = std::max(throttleInput_, reversing_ ? brakeInput_ : 0.f);
    // The wheels spin negatively in reverse while Ratio stays positive, hence the absolute value.
    float wanted = std::fabs(DrivenWheelRpm()) * Ratio();
    // Only first and reverse slip the clutch: half gas asks for at least 800 + 0.5 x 2200 = 1900
    // RPM by default.
    if (gear_ == 1 || gear_ < 0) wanted = std::max(wanted, minEngineRPM + gas * std::max(clutchRPM - minEngineRPM, 0.f));
    wanted = engine::Mathf::Clamp(wanted, minEngineRPM, maxEngineRPM);
    // Closes a share of the gap each step, 0.24 at 0.02 s; the cap of 1 stops a long step from
    // overshooting.
    engineRPM_ = engine::Mathf::Clamp(engineRPM_ + (wanted - engineRPM_) * std::min(1.f, 12 * dt),
                                      minEngineRPM, maxEngineRPM);
    if (sound) {
        const float span = std::max(maxEngineRPM - minEngineRPM, 0.f);
        if (!sound->isPlaying()) sound->Play();
        // Pitch runs from 0.8 at idle to 1.6 at the red line, and stays at 0.8 if the two RPMs are
        // equal.
        sound->SetPitch(0.8f + 0.8f * (span > 0 ? (engineRPM_ - minEngineRPM) / span : 0.f));
    }
}

void CarController::StepFuel(float dt) {
    if (!useFuelConsumption) return;
    const float capacity = std::max(fuelTankCapacity, 0.f);
    // At 7000 RPM and the default rate this burns 0.07 a second, so a tank of 62 lasts about 15
    // minutes.
    fuelTank = engine::Mathf::Clamp(fuelTank - engineRPM_ / 10000.f * fuelConsumptionRate * dt, 0.f,
                                    capacity);
    const float fill = capacity > 0 ? fuelTank / capacity : 0.f;
    if (FuelBarFill) FuelBarFill(fill);
    engine::PlayerPrefs::SetFloat(fuelKey_, fuelTank);
    // Negated so that a fill that is not a number counts as empty too. The save above comes first,
    // so the empty level is stored before consumption stops.
    if (!(fill > 0)) {
        outOfFuel = true;
        useFuelConsumption = false;
    }
}

}  // namespace packages
