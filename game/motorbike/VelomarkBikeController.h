#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "game/motorbike/BikeConfiguration.h"

namespace game::Velomark {

class MetterUiHandler;
class SkidmarkController;

// A motorbike's whole behaviour: input, its own ray-cast suspension, grip and drive on the
// bike's rigid body (every force an acceleration, so mass never matters), the bike's
// animation, skid marks and smoke, gears, engine sound and the HUD meter.
//
// The rigid body is expected to have its rotation frozen: the bike's heading, ground
// alignment and steering live in the `Rotator` transform below it, which the frame work
// turns; the physics step pushes the body along the Rotator's frame.
//
// Enabled while ridden, disabled while parked. The vehicle hub enables it on mount and
// then calls BikeSkidMarkOn; on dismount it calls OffBikeTireSmoke and disables it.
class VelomarkBikeController : public engine::Behaviour {
public:
    using BikeInput = Velomark::BikeInput;
    using BikeReferences = Velomark::BikeReferences;
    using BikeGeometry = Velomark::BikeGeometry;
    using BikeSuspension = Velomark::BikeSuspension;
    using BikeSettings = Velomark::BikeSettings;
    using BikeCurves = Velomark::BikeCurves;
    using BikeAudio = Velomark::BikeAudio;
    using BikeEvents = Velomark::BikeEvents;

    // ---- configuration ----
    BikeInput bikeInput;
    BikeReferences bikeReferences;
    BikeGeometry bikeGeometry;
    BikeSuspension bikeSuspension;
    BikeSettings bikeSettings;
    BikeCurves bikeCurves;
    BikeAudio bikeAudio;
    BikeEvents bikeEvents;

    // Upper speed of each gear.
    std::vector<int> gearSpeeds{40, 80, 120, 160, 220};
    // 1-based.
    int currentGear = 1;
    // The rider model, shown while ridden.
    engine::Ref<engine::GameObject> Biker;
    // Carry a convex mesh collider only while parked, so the parked bike rests on them.
    engine::Ref<engine::GameObject> FrontWheel;
    engine::Ref<engine::GameObject> BackWheel;
    engine::Ref<VelomarkBikeController> bikeController;
    engine::Ref<MetterUiHandler> _metterUiHandler;
    bool isReversing_B = false;
    // Local forward component of the velocity, set by the drive step.
    float currentSpeed = 0;
    bool bikeIsGrounded = false;
    bool frontWheelIsGrounded = false;
    bool rearWheelIsGrounded = false;
    bool isDoingWheelie = false;
    bool isDoingBackWheelie = false;
    bool canAccelerate = true;
    float compression_f = 0;
    float compression_r = 0;
    float compression_Total = 0;
    int currentGearTemp = 0;
    int skidmarkIndexFront = -1;
    int skidmarkIndexRear = -1;

    // ---- state kept between steps ----
    engine::RaycastHit frontWheelHit;
    engine::RaycastHit rearWheelHit;
    engine::Vector3 groundNormal_front = engine::Vector3::up();
    engine::Vector3 groundNormal_rear = engine::Vector3::up();
    engine::Vector3 groundNormal = engine::Vector3::up();
    engine::Vector3 projectedBikeForward = engine::Vector3::forward();
    engine::Vector3 projectedBikeUp = engine::Vector3::up();
    float projectedForwardOffsetAngle = 0;
    float maxFrontRaycastDistance = 0;
    float maxRearRaycastDistance = 0;
    float wheelbase = 0;
    // Shorter than this the bike has no wheelbase to turn on.
    static constexpr float kMinWheelbase = 0.01f;
    float compressionForSnap = 0;
    float snapDistance = 0;
    bool bikeSnappedToGround = false;
    bool wasGrounded = false;
    float steerSmoother = 0;
    float currentSteerAngle = 0;
    bool isApplyingBrake = false;
    bool isApplyingHandBrake = false;
    float targetAcceleration = 0;
    bool isBournoutRotating = false;
    float burnoutLerp = 0;
    float rotationAmount = 0;
    float rotationDirection = 0;
    float leanSmoother = 0;

    float forwardSlip_frontWheel = 0;
    float forwardSlip_rearWheel = 0;
    float sideSlip_frontWheel = 0;
    float sideSlip_rearWheel = 0;
    float TotalSlip_frontWheel = 0;
    float TotalSlip_rearWheel = 0;
    engine::Vector3 sidewaysDirection_frontWheel;
    engine::Vector3 sidewaysDirection_rearWheel;
    float sidewaysSpeed_frontWheel = 0;
    float sidewaysSpeed_rearWheel = 0;
    float skidIntensity = 0;

    // ---- read-only properties ----
    // Rigid-body velocity in the Rotator's frame (x sideways, z forward), per physics step.
    engine::Vector3 localBikeVelocity() const { return localBikeVelocity_; }
    // -1, 0 or +1, this frame.
    int CurrentSteerInput() const { return currentSteerInput_; }
    SkidmarkController* skidmarkController() const;
    bool isDoingBurnout() const { return isDoingBurnout_; }
    float currentLeanAngle() const { return currentLeanAngle_; }
    engine::ParticleSystem* rearTireSmoke() const { return rearTireSmoke_.get(); }
    engine::ParticleSystem* frontTireSmoke() const { return frontTireSmoke_.get(); }

    // The gear last announced; writing announces a gear (drive cut and sound on an upshift
    // under throttle on the ground, engine volume dip always).
    int CurrntGearProperty() const { return currentGearTemp; }
    void SetCurrntGearProperty(int gear);

    // ---- operations ----
    void AllInPutsReset();
    void StartBike();
    void StopBike();
    void BikeSkidMarkOn();
    void OffBikeTireSmoke();
    void MetterWorking();
    static engine::Vector3 RotateVector(const engine::Vector3& vector, const engine::Vector3& axis,
                                        float angle);
    void reduceSurfaceNormalDownVelocity(float factor);

    // ---- hooks ----
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // ---- frame work ----
    void PlaceWheelOnGround(engine::Transform* wheelParent, engine::Transform* wheel, float radius,
                            float wheelAngle, float maxRaycastDistance, engine::RaycastHit& hit,
                            bool& grounded, engine::Vector3& normal);
    void calculateSurfaceParams();
    void AlignRotator(engine::Transform* rotator, const engine::Vector3& projectedForward,
                      const engine::Vector3& projectedUp);
    void AddTurning(float direction);
    void ApplyBurnoutRotation();
    void steeringAnimation(int direction);
    void leaningAnimation(int direction);
    void wheelieAnimation();
    void BackwheelieAnimation();
    void tireAnimation();
    void EngineSound();
    void CalculateWheelSlips();
    void UpdateSkidmarks();
    void UpdateTireSmoke();
    void UpdateSkidSound();

    // ---- physics step ----
    void AddGravity();
    void calculateSuspensionParams();
    void AddSuspension();
    void AddFriction();
    void HandleAccelerationAndReverse();
    void AddRollingResistance();
    void HandleBurnoutAndRotation();
    void ApplyBrake();
    void SelectGear();

    // An action is held when its key is down or its on-screen button exists and is pressed.
    static bool Held(engine::KeyCode key, const engine::Ref<UiButton_Velomark>& button);

private:
    engine::Routine DriveCutForGearShift();
    engine::Routine MetterTask();
    void UpdateMeter();
    // Rolling resistance and the burnout brake: a push against the forward motion that
    // never reverses it within a step.
    void AddResistance(float amount);
    engine::Vector3 DriveDirection() const;
    void SetWheelColliders(bool on);

    engine::Vector3 localBikeVelocity_;
    int currentSteerInput_ = 0;
    engine::Ref<SkidmarkController> skidmarkController_;
    engine::Ref<engine::ParticleSystem> rearTireSmoke_;
    engine::Ref<engine::ParticleSystem> frontTireSmoke_;
    // The templates the kept marks and smoke were made from.
    std::string skidmarksFrom_;
    std::string tireSmokeFrom_;
    bool isDoingBurnout_ = false;
    float currentLeanAngle_ = 0;
};

}  // namespace game::Velomark
