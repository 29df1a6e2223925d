#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIEvent.h"
#include "game/motorbike/UiButton_Velomark.h"

// The configuration groups of a motorbike: plain records edited per bike model. The
// defaults here are the ones a freshly added bike starts from.
namespace game::Velomark {

class BikerAnimationTargets;
class CameraController;
class RagdollActivator;

struct BikeInput {
    engine::KeyCode Accelerate = engine::KeyCode::None;
    engine::KeyCode Reverse = engine::KeyCode::None;
    engine::KeyCode HandBrake = engine::KeyCode::None;
    engine::KeyCode SteeringLeft = engine::KeyCode::None;
    engine::KeyCode SteeringRight = engine::KeyCode::None;
    engine::KeyCode Wheelie = engine::KeyCode::None;
    engine::KeyCode BackWheelie = engine::KeyCode::None;

    engine::Ref<UiButton_Velomark> AccelerateButton;
    engine::Ref<UiButton_Velomark> ReverseButton;
    engine::Ref<UiButton_Velomark> HandBrakeButton;
    engine::Ref<UiButton_Velomark> SteeringLeftButton;
    engine::Ref<UiButton_Velomark> SteeringRightButton;
    engine::Ref<UiButton_Velomark> WheelieButton;
    engine::Ref<UiButton_Velomark> BackWheelieButton;
};

struct BikeReferences {
    engine::Ref<engine::Transform> Rotator;
    engine::Ref<engine::Transform> WheelieTransform;
    engine::Ref<engine::Transform> LeanTransform;
    engine::Ref<engine::Transform> FrontWheelParent;
    engine::Ref<engine::Transform> RearWheelParent;
    engine::Ref<engine::Transform> FrontWheel;
    engine::Ref<engine::Transform> RearWheel;
    engine::Ref<engine::Transform> BikeSteering;
    engine::Ref<engine::Transform> BikeSteeringParent;
    engine::Ref<engine::Transform> SteeringMeshes;
    engine::Ref<engine::Transform> BikeModel;
    engine::Ref<engine::Transform> BodyMesh;
    engine::Ref<engine::Rigidbody> BikeRb;
    engine::Ref<engine::CapsuleCollider> collider;
    // Template names; empty for none.
    std::string skidmarksPrefab;
    std::string tireSmokePrefab;
    engine::Ref<game::Velomark::BikerAnimationTargets> BikerAnimationTargets;
    engine::Ref<game::Velomark::CameraController> cameraController;
    engine::Ref<game::Velomark::RagdollActivator> ragdollActivator;
};

// Lengths in world units, angles in degrees. A wheel angle only lengthens that wheel's ground
// ray and its rest offset; the ray itself runs along the mount's down axis.
struct BikeGeometry {
    float FrontWheelRadius = 0.5f;
    float FrontWheelWidth = 0.5f;
    float RearWheelRadius = 0.5f;
    float RearWheelWidth = 0.5f;
    float FrontWheelAngle = 15;
    float RearWheelAngle = 0;
};

struct BikeSuspension {
    float SpringForce = 100;
    float DamperForce = 10;
    float groundStickFactor = 0.2f;
    // A fraction of the ray length.
    float MaxCompression = 0.5f;
};

// Speeds in world units per second, accelerations in units per second squared, angles in
// degrees, animation speeds per second.
struct BikeSettings {
    float maxSpeed = 80;
    float CurrentRPM = 0;
    float reverseMaxSpeed = 3;
    float acceleration = 10;
    float reverseAcceleration = 5;
    float deceleration = 40;
    float handBrakeDeceleration = 10;
    float maxTurnAngle = 20;
    bool useLerpTurning = false;
    float turnLerpSpeed = 5;
    float steeringAnimationSpeed = 5;
    bool canSteerInAir = false;
    bool canLeanInAir = false;
    float turnSpeedInAir = 50;
    float leaningAnimationSpeed = 5;
    float frictionCoefficient = 0.5f;
    float driftFrictionFactor = 0.5f;
    float driftTurnFactor = 2;
    float rollingResistance = 1;
    // Rewritten every physics step with the gravity in use.
    float gravity = 9.81f;
    float burnoutRotationSpeed = 10;
    float burnoutSmoothness = 1;
    float maxWheelieAngle = 30;
    float wheelieAnimationSpeed = 3;
    float maxBackWheelieAngle = 30;
    float BackwheelieAnimationSpeed = 3;
    float alignRotatorSpeed_Ground = 10;
    float alignRotatorSpeed_Air = 5;
    float maxLeanAngle = 40;
};

// Responses to an input in 0..1.
struct BikeCurves {
    // By speed / maxSpeed.
    engine::AnimationCurve AccelerationCurve{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}};
    // By speed / reverseMaxSpeed.
    engine::AnimationCurve ReverseAccelerationCurve{{0, 1}, {1, 0.2f}};
    // By speed / maxSpeed.
    engine::AnimationCurve SteeringCurve{{0, 1}, {1, 0.3f}};
    // By side speed / maxSpeed.
    engine::AnimationCurve FrictionCurve{{0, 1}, {0.1f, 0.5f}, {1, 0.1f}};
    // By speed / maxSpeed.
    engine::AnimationCurve LeanCurve{{0, 0.2f}, {1, 1}};
};

struct BikeAudio {
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<engine::AudioSource> gearShiftSound;
    float minPitch = 0.5f;
    float maxPitch = 2;
    engine::Ref<engine::AudioSource> SkidSound;
};

struct BikeEvents {
    engine::UIEvent<> OnTakeOff;
    engine::UIEvent<> OnGrounded;
    engine::UIEvent<> OnGearChange;
};

}  // namespace game::Velomark
