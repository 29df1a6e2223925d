#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Rigidbody.h"
#include "packages/car/CarCameraConfig.h"
#include "packages/car/CarChassis.h"
#include "packages/car/CarControls.h"
#include "packages/car/CarWheel.h"

namespace packages {

enum class WheelDrive { FrontWheelDrive, RearWheelDrive, AllWheelDrive };

// Drives a car (or the boat) on its wheel colliders: engine start and kill, an engine with
// a torque curve through an automatic gearbox, air and rolling resistance, gas, brake,
// handbrake and steering from the HUD controls and the keys, speed in km/h, engine RPM,
// nitro, anti-lock brakes, traction control, counter-steering, anti-roll bars, camber and
// the fuel tank.
//
// Engine. StartEngine cranks for engineStartDelay seconds (counted while the controller is
// enabled) before the engine runs; until then, and once KillEngine has stopped it, the gas
// does nothing and the engine RPM reads 0. Brakes work either way.
//
// Controls, each clamped after adding its sources: gas and brake from the controls' buttons
// and the "Vertical" axis (up is gas, down is brake), steering from the buttons and the
// "Horizontal" axis, handbrake from its button and handbrakeKey. Holding the brake at
// (nearly) a standstill reverses, up to maxReverseSpeed; gas while rolling backwards
// brakes first. The gas never drives while the brakes are on.
//
// Fuel. The level is saved under vehicleName + "FuelCapacity" (100 when never saved), read
// when the controller is created. Each physics step while useFuelConsumption is on, the
// level drops by engine RPM / 10000 x fuelConsumptionRate x the step, clamped to the
// capacity; the HUD's fuel bar hears level / capacity through FuelBarFill and the level
// is saved; at empty outOfFuel is set and consumption stops. While the tank is empty the
// gas reads 0 and a running engine is stopped. RefillTank fills it and starts the engine.
//
// Water mode (the boat): the hull rides its wheel colliders over the water surface's
// collider, so the same suspension floats it; the sideways grip is cut to
// waterSidewaysGrip so it slides through turns, and the tyre assists are off.
class CarController : public engine::Behaviour {
public:
    // The HUD's fuel bar, fed with level / capacity. Set once by the HUD (class-wide, so
    // every car reaches the one bar); empty leaves the bar alone.
    static inline std::function<void(float fillAmount)> FuelBarFill;

    engine::Ref<CarWheel> frontLeftWheel;
    engine::Ref<CarWheel> frontRightWheel;
    engine::Ref<CarWheel> rearLeftWheel;
    engine::Ref<CarWheel> rearRightWheel;
    // Trucks' further rear wheels: braked, handbraked and driven like the rear pair.
    std::vector<engine::Ref<CarWheel>> extraRearWheels;
    engine::Ref<CarChassis> chassis;
    engine::Ref<CarCameraConfig> cameraConfig;
    // The vehicle's icon on the minimap; the game shows it while the vehicle is parked.
    engine::Ref<engine::GameObject> minimapMarker;
    // The panel driving this car; when unset at start, the first one in the scene that
    // serves any car.
    engine::Ref<CarControls> controls;
    // This object's body when unset.
    engine::Ref<engine::Rigidbody> body;
    // Played while the engine runs, its pitch rising with the RPM.
    engine::Ref<engine::AudioSource> engineSound;

    bool useKeyboard = true;
    engine::KeyCode handbrakeKey = engine::KeyCode::Space;
    engine::KeyCode nitroKey = engine::KeyCode::LeftShift;

    WheelDrive wheelDrive = WheelDrive::RearWheelDrive;
    // The engine: Newton-metres at the crank at the top of torqueCurve, which gives the share
    // of that torque against RPM / maxEngineRPM. It idles at minEngineRPM and the limiter
    // cuts the drive at maxEngineRPM, the red line.
    float engineTorque = 250;
    engine::AnimationCurve torqueCurve{{0, 0.6f}, {0.55f, 1}, {1, 0.75f}};
    float minEngineRPM = 800;
    float maxEngineRPM = 7000;
    float engineStartDelay = 1;
    // The gearbox shifts itself: up at shiftUpRPM while the gas is on, down below
    // shiftDownRPM, with no drive for shiftTime seconds. finalDriveRatio 0 lets the
    // controller choose it at start so that the top gear meets the red line just above
    // maxSpeed: every car then reaches its top speed with the RPM near the red line.
    std::vector<float> gearRatios{3.3f, 2.2f, 1.6f, 1.25f, 1, 0.82f};
    float reverseGearRatio = 3.3f;
    float finalDriveRatio = 0;
    float shiftUpRPM = 6500;
    float shiftDownRPM = 3000;
    float shiftTime = 0.2f;
    // Pulling away, the clutch slips so the engine runs up to this RPM at full gas.
    float clutchRPM = 3000;
    // Newton-metres per wheel at full brake; the handbrake's on each rear wheel.
    float brakeTorque = 2000;
    float handbrakeTorque = 5000;
    // The engine's own friction at the crank with the gas off; through the gears it slows a
    // rolling car, the more the lower the gear.
    float engineBrakeTorque = 25;
    // What slows a car left to roll: air (newtons per (m/s)^2 of speed) and the tyres
    // rolling (a share of the car's weight), while a wheel is on the ground. The controller
    // brings these itself, so while it drives it gives back what the body's own linear drag
    // takes.
    float airDrag = 0.45f;
    float rollingResistance = 0.015f;
    // km/h.
    float maxSpeed = 200;
    float maxReverseSpeed = 40;
    // Front wheel lock in degrees at a standstill and at maxSpeed, and how fast the wheels
    // turn towards the wanted angle (degrees per second). On land the lock is also held to
    // what the front tyres can turn with at the speed, so a hard turn carves rather than
    // pushing the car straight on with its fronts sliding.
    float steerAngle = 35;
    float highSpeedSteerAngle = 10;
    float steeringSpeed = 180;

    // Brakes held just under locking, and drive held under spinning the wheels.
    bool antiLockBrakes = true;
    bool tractionControl = true;
    // Steers into a slide, by this share of the slide's angle.
    bool useCounterSteering = false;
    float counterSteeringFactor = 0.5f;
    // Newtons per unit of difference in suspension travel between a pair's wheels.
    float antiRollFrontHorizontal = 2500;
    float antiRollRearHorizontal = 2500;
    // Degrees; positive leans the tops of a pair inwards.
    float frontCamber = 0;
    float rearCamber = 0;
    // The rear tyres' sideways grip, as a share, while the handbrake is on.
    float handbrakeSidewaysGrip = 0.5f;
    // Rear sideways slip (m/s) above which the car counts as drifting.
    float driftThreshold = 1;

    bool waterMode = false;
    float waterSidewaysGrip = 0.35f;

    // Nitro from the controls: the torque scale and the top-speed rise while it burns (the
    // red line still holds).
    bool useNitro = true;
    float nitroTorqueMultiplier = 1.6f;
    float nitroExtraSpeed = 40;

    // Fuel (see above).
    std::string vehicleName;
    float fuelTankCapacity = 62;
    float fuelTank = 62;
    float fuelConsumptionRate = 0.1f;
    bool useFuelConsumption = true;
    bool outOfFuel = false;

    void StartEngine();
    void StartEngine(bool instantStart);
    void KillEngine();
    bool engineRunning() const { return engineRunning_; }
    bool engineStarting() const { return engineStarting_; }
    // The full-tank refill.
    void RefillTank();

    // km/h, whichever way the car moves.
    float speed() const;
    float engineRPM() const { return engineRPM_; }
    // 1 up to gearRatios.size(); -1 while reversing.
    int currentGear() const { return gear_; }
    bool isShifting() const { return shiftTimer_ > 0; }
    // This step's controls, 0..1 (steering -1..1), after the engine and fuel rules.
    float throttleInput() const { return throttleInput_; }
    float brakeInput() const { return brakeInput_; }
    float steerInput() const { return steerInput_; }
    float handbrakeInput() const { return handbrakeInput_; }
    bool isReversing() const { return reversing_; }
    // Degrees between the heading and the direction of travel, positive sliding right.
    float driftAngle() const { return driftAngle_; }
    bool isDrifting() const { return drifting_; }
    bool nitroActive() const;

    // Front left, front right, rear left, rear right; any may be empty.
    std::array<CarWheel*, 4> FourWheels() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct WheelSlot {
        CarWheel* wheel = nullptr;
        bool front = false;
        bool driven = false;
        bool left = false;
    };
    void ReadInputs();
    void StepFuel(float dt);
    void ApplyResistance(engine::Rigidbody& rb, float dt);
    // The driven wheels' mean spin, in revolutions per minute, and their mean radius.
    float DrivenWheelRpm(float* radius = nullptr) const;
    float Ratio() const;
    void UpdateGearbox(float dt, float forwardKmh);
    float SteerLock(float kmh) const;
    void ApplyWheels(float dt, float kmh, float forwardKmh);
    void ApplyAntiRoll(engine::Rigidbody& rb, CarWheel* left, CarWheel* right, float strength);
    void UpdateEngine(float dt);
    void CollectWheels();
    float GripTorque(const engine::WheelCollider& wheel) const;

    std::string fuelKey_;
    bool engineRunning_ = false;
    bool engineStarting_ = false;
    float startTimer_ = 0;
    float engineRPM_ = 0;
    float throttleInput_ = 0;
    float brakeInput_ = 0;
    float steerInput_ = 0;
    float handbrakeInput_ = 0;
    float steer_ = 0;
    float driftAngle_ = 0;
    bool drifting_ = false;
    bool reversing_ = false;
    int gear_ = 1;
    float shiftTimer_ = 0;
    // Front to rear axle, metres, from the wheels' places on the car.
    float wheelbase_ = 0;
    // Each wheel's sideways stiffness as set in the scene, by slot.
    std::vector<float> sideStiffness_;
    std::vector<WheelSlot> slots_;
};

}  // namespace packages
