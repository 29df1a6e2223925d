/*
 * Drives the motorbike: reads keys and HUD buttons, follows the ground with its wheels, and runs
 * gears, sound, meter, marks and smoke. Enabling the component makes the bike ridden and disabling
 * it parks it, which swaps gravity handling and wheel colliders. FixedUpdate samples the velocity
 * in the bike's own frame, applies the physics steps and picks the gear; Update places the wheels,
 * steers, animates and drives sound and meter, using that last sample. BikeSkidMarkOn readies
 * marks and smoke for a ride and reuses those of earlier rides.
 */
#include "game/motorbike/VelomarkBikeController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/motorbike/MetterUiHandler.h"
#include "game/motorbike/SkidmarkController.h"

#include "game/gameplay/GameControl.h"

namespace game::Velomark {

using engine::Vector3;
using engine::Mathf::Clamp01;

namespace {

// Whole numbers as the meter shows them: halves away from zero, never "-0".
void FormatWhole(float value, std::string& out) {
    // Rounding first matters because printf rounds halves to even: 2.5 would print as 2, but shows
    // as 3 here. A value such as -0.3 rounds to negative zero, which equals 0 and is replaced by
    // the plain one.
    float whole = std::round(value);
    if (whole == 0) whole = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(whole));
    out.assign(buffer);
}

// The HUD's shared bike buttons live on the on-foot controls; a scene without them keeps
// the buttons the bike was given.
void CopyButtons(const GameControl::BikeInput& shared, BikeInput& input) {
    // Every button is taken over, unset ones included, so a shared button that is missing leaves
    // the bike with none for that action.
    input.AccelerateButton = shared.AccelerateButton;
    input.ReverseButton = shared.ReverseButton;
    input.HandBrakeButton = shared.HandBrakeButton;
    input.SteeringLeftButton = shared.SteeringLeftButton;
    input.SteeringRightButton = shared.SteeringRightButton;
    input.WheelieButton = shared.WheelieButton;
    input.BackWheelieButton = shared.BackWheelieButton;
}

// A convex hull for a parked wheel: the wheel's own mesh when it has one, else a cylinder
// of the wheel's size around its axle (local x).
std::vector<Vector3> WheelHull(engine::GameObject& wheel, float radius, float width) {
    if (auto* filter = wheel.GetComponent<engine::MeshFilter>())
        if (filter->sharedMesh() && filter->sharedMesh()->vertexCount() > 0)
            return filter->sharedMesh()->vertices();
    // Twelve points on each rim, 24 in all. Radius 0.5 and width 0.5 start with (-0.25, 0.5, 0)
    // and (0.25, 0.5, 0).
    constexpr int kSegments = 12;
    std::vector<Vector3> points;
    points.reserve(2 * kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / kSegments;
        const float y = radius * std::cos(a), z = radius * std::sin(a);
        points.push_back({-width / 2, y, z});
        points.push_back({width / 2, y, z});
    }
    return points;
}

}  // namespace

SkidmarkController* VelomarkBikeController::skidmarkController() const {
    return skidmarkController_.get();
}

bool VelomarkBikeController::Held(engine::KeyCode key,
                                  const engine::Ref<UiButton_Velomark>& button) {
    // None marks an unbound key and is not queried. Key and button are equals: either one counts
    // as held.
    if (key != engine::KeyCode::None && engine::Input::GetKey(key)) return true;
    const UiButton_Velomark* b = button.get();
    return b && b->isPressed;
}

Vector3 VelomarkBikeController::RotateVector(const Vector3& vector, const Vector3& axis,
                                             float angle) {
    return engine::Quaternion::AngleAxis(angle, axis) * vector;
}

// ---- lifecycle --------------------------------------------------------------------------

void VelomarkBikeController::OnEnable() {
    if (GameControl::Instance) CopyButtons(GameControl::Instance->bikeInput, bikeInput);
    // Cleared first, so that without a HUD no meter from an earlier ride is kept and MetterWorking
    // takes its short path.
    _metterUiHandler = nullptr;
    if (UiManagerObject* hud = UiManagerObject::instance.get())
        _metterUiHandler = hud->GetComponent<MetterUiHandler>();
    bikeController = this;

    if (Biker) Biker->SetActive(true);
    // The hulls belong to the parked bike; while it is ridden the wheels are placed by ground rays
    // instead.
    SetWheelColliders(false);
    // Ridden, the controller applies gravity itself.
    if (bikeReferences.BikeRb) bikeReferences.BikeRb->SetUseGravity(false);
}

void VelomarkBikeController::OnDisable() {
    // Being torn down with the scene: nothing left to park.
    if (gameObject()->destroyPending()) return;
    if (Biker) Biker->SetActive(false);
    SetWheelColliders(true);
    // Parked, nothing else pulls the bike down onto its wheels.
    if (bikeReferences.BikeRb) bikeReferences.BikeRb->SetUseGravity(true);
}

// Turning on adds one hull to each wheel and does not look for an existing one, so calls should
// alternate as OnDisable and OnEnable do. Turning off removes every MeshCollider on the wheel
// object, not just those added here.
void VelomarkBikeController::SetWheelColliders(bool on) {
    struct Wheel {
        engine::GameObject* object;
        float radius;
        float width;
    };
    const Wheel wheels[] = {
        {FrontWheel.get(), bikeGeometry.FrontWheelRadius, bikeGeometry.FrontWheelWidth},
        {BackWheel.get(), bikeGeometry.RearWheelRadius, bikeGeometry.RearWheelWidth}};
    for (const Wheel& w : wheels) {
        // An unset wheel, or one already on its way out, is skipped without affecting the other.
        if (!w.object || w.object->destroyPending()) continue;
        if (on) {
            auto* hull = w.object->AddComponent<engine::MeshCollider>();
            hull->convex = true;
            hull->SetPoints(WheelHull(*w.object, w.radius, w.width));
        } else {
            for (engine::MeshCollider* hull : w.object->GetComponents<engine::MeshCollider>())
                engine::Destroy(hull);
        }
    }
}

void VelomarkBikeController::Start() {
    const BikeReferences& r = bikeReferences;
    if (r.BikeRb) r.BikeRb->SetUseGravity(false);
    wasGrounded = bikeIsGrounded;

    const BikeGeometry& g = bikeGeometry;
    // One radius from the mount to the wheel's centre, plus one lengthened by the wheel angle.
    // Radius 0.5 at 15 degrees gives 0.5 + 0.518 = 1.018; at 0 degrees it is exactly the diameter.
    // The angle must stay well below 90 degrees, where the cosine reaches zero.
    maxFrontRaycastDistance =
        g.FrontWheelRadius +
        g.FrontWheelRadius / std::cos(g.FrontWheelAngle * engine::Mathf::Deg2Rad);
    maxRearRaycastDistance =
        g.RearWheelRadius + g.RearWheelRadius / std::cos(g.RearWheelAngle * engine::Mathf::Deg2Rad);

    if (r.FrontWheel && r.RearWheel)
        wheelbase = Vector3::Distance(r.FrontWheel->position(), r.RearWheel->position());
    if (wheelbase < kMinWheelbase)
        engine::Log::Warning("Bike " + name() + " has no wheelbase (wheel references missing or coincident); it will not steer on the ground");

    // Gives the projected directions a usable value before the first surface is worked out. The
    // offset is the angle between the rotator's forward and the line from rear to front mount,
    // which is not zero when the mounts sit at different heights.
    if (r.Rotator) {
        projectedBikeForward = r.Rotator->forward();
        projectedBikeUp = r.Rotator->up();
        if (r.FrontWheelParent && r.RearWheelParent)
            projectedForwardOffsetAngle =
                Vector3::Angle(r.Rotator->forward(),
                               r.FrontWheelParent->position() - r.RearWheelParent->position());
    }
    // Applies when the marks exist by now; otherwise BikeSkidMarkOn sets the width when it creates
    // them.
    if (skidmarkController_) skidmarkController_->SkidmarkWidth = g.RearWheelWidth;
}

// ---- per frame and per physics step -------------------------------------------------------

void VelomarkBikeController::Update() {
    BikeReferences& r = bikeReferences;
    if (!r.Rotator || !r.BikeRb) return;
    const BikeGeometry& g = bikeGeometry;

    // Both wheels are handled before calculateSurfaceParams, and AlignRotator comes last because
    // it takes the projected directions.
    PlaceWheelOnGround(r.FrontWheelParent, r.FrontWheel, g.FrontWheelRadius, g.FrontWheelAngle,
                       maxFrontRaycastDistance, frontWheelHit, frontWheelIsGrounded,
                       groundNormal_front);
    PlaceWheelOnGround(r.RearWheelParent, r.RearWheel, g.RearWheelRadius, g.RearWheelAngle,
                       maxRearRaycastDistance, rearWheelHit, rearWheelIsGrounded,
                       groundNormal_rear);

    calculateSurfaceParams();
    AlignRotator(r.Rotator, projectedBikeForward, projectedBikeUp);

    const BikeInput& in = bikeInput;
    // Left wins when both directions are held.
    if (Held(in.SteeringLeft, in.SteeringLeftButton))
        currentSteerInput_ = -1;
    else if (Held(in.SteeringRight, in.SteeringRightButton))
        currentSteerInput_ = 1;
    else
        currentSteerInput_ = 0;

    steeringAnimation(currentSteerInput_);
    AddTurning(static_cast<float>(currentSteerInput_));

    // Without steering the lean returns to upright even in the air. With steering in the air and
    // canLeanInAir off, no lean step runs, so the bike keeps the lean it took off with.
    if (currentSteerInput_ == 0)
        leaningAnimation(0);
    else if (bikeIsGrounded || bikeSettings.canLeanInAir)
        leaningAnimation(currentSteerInput_);

    ApplyBurnoutRotation();
    wheelieAnimation();
    BackwheelieAnimation();
    tireAnimation();

    EngineSound();

    CalculateWheelSlips();
    UpdateSkidmarks();
    UpdateTireSmoke();
    UpdateSkidSound();

    MetterWorking();
}

void VelomarkBikeController::FixedUpdate() {
    BikeReferences& r = bikeReferences;
    if (!r.Rotator || !r.BikeRb) return;
    // Sampled before this step's forces. In this frame z is the forward speed, and SelectGear and
    // EngineSound work from the same sample.
    localBikeVelocity_ = r.Rotator->InverseTransformDirection(r.BikeRb->velocity());

    AddGravity();
    calculateSuspensionParams();
    AddSuspension();
    AddFriction();
    HandleAccelerationAndReverse();
    HandleBurnoutAndRotation();

    SelectGear();
    // Derived from speed alone, so it is a display value: 10 units per second shows 5000.
    bikeSettings.CurrentRPM = r.BikeRb->velocity().magnitude() * 500;
}

// ---- gears, engine sound, meter -----------------------------------------------------------

void VelomarkBikeController::SelectGear() {
    // The thresholds must ascend, as the walk stops at the first one not exceeded. With 40, 80 and
    // 120, a speed of 90 passes two and selects gear 2. The speed has no direction, so sliding or
    // reversing counts too, and at or below the first threshold the previous gear stays.
    const float speed = localBikeVelocity_.magnitude();
    for (std::size_t i = 0; i < gearSpeeds.size(); ++i) {
        if (speed > static_cast<float>(gearSpeeds[i]))
            currentGear = static_cast<int>(i) + 1;
        else
            break;
    }
    if (currentGear != currentGearTemp) SetCurrntGearProperty(currentGear);
}

void VelomarkBikeController::SetCurrntGearProperty(int gear) {
    // Recorded before anything else, so a change is handled once even when the conditions below
    // suppress its effects.
    currentGearTemp = gear;
    engine::AudioSource* shift = bikeAudio.gearShiftSound.get();
    const bool shiftSounding = shift && shift->isPlaying();
    // The event, sound and drive cut need throttle, forward motion and ground contact, and apply
    // to shifts down as well as up. A shift sound still playing holds back another; a bike without
    // that sound still gets the event and the cut.
    if (Held(bikeInput.Accelerate, bikeInput.AccelerateButton) && localBikeVelocity_.z > 0 &&
        !shiftSounding && bikeIsGrounded) {
        bikeEvents.OnGearChange.Invoke();
        if (shift) shift->Play();
        StartCoroutine(DriveCutForGearShift());
    }
    // The dip happens on every gear change. EngineSound lifts the volume back to 0.8 by 0.05 a
    // frame, which takes six frames.
    if (engine::AudioSource* engineSound = bikeAudio.engineSound.get())
        engineSound->SetVolume(0.5f);
}

// Cuts the drive for 0.3 seconds and runs as a coroutine, so the caller continues at once.
engine::Routine VelomarkBikeController::DriveCutForGearShift() {
    canAccelerate = false;
    auto wait = engine::WaitForSeconds(0.3);
    co_await wait;
    canAccelerate = true;
}

void VelomarkBikeController::EngineSound() {
    engine::AudioSource* engineSound = bikeAudio.engineSound.get();
    if (!engineSound) return;
    const float dt = engine::Time::deltaTime();
    const float speed = localBikeVelocity_.magnitude();
    const int gears = static_cast<int>(gearSpeeds.size());

    // In the air, or without gears, the pitch stays where it was; the volume below still recovers.
    if (bikeIsGrounded && gears > 0) {
        const float gearTop = static_cast<float>(
            gearSpeeds[static_cast<std::size_t>(engine::Mathf::Clamp(currentGear, 0, gears - 1))]);
        // The threshold at index currentGear is where the next gear begins, so it is the top of
        // this one; the last gear runs up to maxSpeed. With 40, 80 and 120, gear 2 tops out at
        // 120, so a speed of 90 gives a ratio of 0.75 and, for pitches 0.5 to 2, a target of
        // 1.625.
        const float top = currentGear == gears ? bikeSettings.maxSpeed : gearTop;
        const float ratio = top > 0 ? speed / top : 0;
        const float targetPitch =
            bikeAudio.minPitch + (bikeAudio.maxPitch - bikeAudio.minPitch) * Clamp01(ratio);

        const bool revvingInPlace = Held(bikeInput.Accelerate, bikeInput.AccelerateButton) &&
                                    speed < 10 && (isDoingBurnout_ || isApplyingHandBrake);
        if (revvingInPlace) {
            // Sounds like an engine bouncing off its limiter: the pitch climbs by 1 per second and
            // drops by 0.3 once within 0.08 of the maximum. With a maximum of 2 it passes 1.92,
            // falls to about 1.62 and climbs again.
            float pitch = engine::Mathf::MoveTowards(engineSound->pitch(), bikeAudio.maxPitch, dt);
            if (pitch > bikeAudio.maxPitch - 0.08f) pitch -= 0.3f;
            engineSound->SetPitch(pitch);
        } else {
            engineSound->SetPitch(
                engine::Mathf::MoveTowards(engineSound->pitch(), targetPitch, 1.5f * dt));
        }
    }
    engineSound->SetVolume(engine::Mathf::MoveTowards(engineSound->volume(), 0.8f, 0.05f));
}

void VelomarkBikeController::MetterWorking() {
    // Without a meter the later steps of the task have nothing to write, so only the
    // sample is taken (and no task is started every frame).
    if (!_metterUiHandler) {
        isReversing_B = Held(bikeInput.Reverse, bikeInput.ReverseButton);
        return;
    }
    StartTask(MetterTask());
}

engine::Routine VelomarkBikeController::MetterTask() {
    // Taken before the wait, so the gear label shows the input of the frame that started the task.
    isReversing_B = Held(bikeInput.Reverse, bikeInput.ReverseButton);
    auto wait = engine::Delay(10);
    co_await wait;
    UpdateMeter();
}

void VelomarkBikeController::UpdateMeter() {
    // Looked up again because the task has waited in between, and the meter may have gone or been
    // cleared by OnEnable meanwhile.
    MetterUiHandler* meter = _metterUiHandler.get();
    if (!meter) return;
    if (meter->KMHLabel) FormatWhole(currentSpeed, meter->KMHLabel->text);
    if (meter->RPMLabel) FormatWhole(bikeSettings.CurrentRPM, meter->RPMLabel->text);
    if (meter->GearLabel) {
        // With reverse held while the bike still rolls forward, neither branch applies and the
        // label keeps its last gear until the speed reaches zero.
        if (!isReversing_B)
            FormatWhole(static_cast<float>(currentGear), meter->GearLabel->text);
        else if (currentSpeed <= 0)
            meter->GearLabel->text = " R ";
    }
    if (meter->RpmImage) {
        meter->RpmImage->color =
            currentSpeed >= 180 ? engine::Color(1, 0, 0, 1) : engine::Color::white();
        // The two divisions together fill the dial at a currentSpeed of 270: 135 becomes 90 and
        // fills half. The red tint starts earlier, at 180.
        meter->KMH = currentSpeed / 1.5f;
        meter->RpmImage->SetFillAmount(meter->KMH / 180);
    }
}

// ---- operations ---------------------------------------------------------------------------

void VelomarkBikeController::AllInPutsReset() {
    // The buttons are polled, so a flag left set would keep acting as a held finger. Keyboard keys
    // are read live and are not affected.
    const engine::Ref<UiButton_Velomark>* buttons[] = {
        &bikeInput.AccelerateButton,   &bikeInput.ReverseButton,       &bikeInput.HandBrakeButton,
        &bikeInput.SteeringLeftButton, &bikeInput.SteeringRightButton, &bikeInput.WheelieButton,
        &bikeInput.BackWheelieButton};
    for (const auto* button : buttons)
        if (UiButton_Velomark* b = button->get()) b->isPressed = false;
}

void VelomarkBikeController::StartBike() {
    canAccelerate = true;
    if (engine::AudioSource* engineSound = bikeAudio.engineSound.get()) engineSound->mute = false;
}

// Muting instead of stopping leaves the source playing, so EngineSound can go on adjusting it and
// StartBike only has to unmute.
void VelomarkBikeController::StopBike() {
    canAccelerate = false;
    if (engine::AudioSource* engineSound = bikeAudio.engineSound.get()) engineSound->mute = true;
}

namespace {

// A mark or smoke object of an earlier ride that this ride can take over.
template <class T>
T* Reusable(const engine::Ref<T>& kept, const std::string& keptFrom, const std::string& wanted) {
    T* object = kept.get();
    // Destruction takes effect later, so a reference can still be set for an object about to
    // vanish; such an object must not be taken over, nor one made from a different template.
    if (!object || keptFrom != wanted || object->gameObject()->destroyPending()) return nullptr;
    return object;
}

// An earlier ride's object that this ride replaces.
template <class T>
void Discard(const engine::Ref<T>& kept) {
    if (T* object = kept.get(); object && !object->gameObject()->destroyPending())
        engine::Destroy(object->gameObject());
}

}  // namespace

void VelomarkBikeController::BikeSkidMarkOn() {
    // Every ride of this bike lays its marks into one controller and smokes from the same
    // emitters (as long as the templates stay the same): the mark mesh alone is about
    // 650 KB, and a fresh set per mount would stay behind in the world for good.
    const BikeReferences& r = bikeReferences;
    // The next mark of each wheel starts a new trail and is not joined to the last mark of the
    // previous ride.
    skidmarkIndexFront = -1;
    skidmarkIndexRear = -1;
    if (!r.skidmarksPrefab.empty()) {
        if (!Reusable(skidmarkController_, skidmarksFrom_, r.skidmarksPrefab)) {
            Discard(skidmarkController_);
            // Created without a parent, so the marks stay in the world while the bike moves on.
            engine::GameObject* marks = engine::Instantiate(r.skidmarksPrefab);
            skidmarkController_ = marks ? marks->GetComponent<SkidmarkController>() : nullptr;
            skidmarksFrom_ = r.skidmarksPrefab;
        }
        if (!skidmarkController_)
            engine::Log::Warning("No Skidmarks Controller found in the prefab");
        else
            // Start only sizes the first ride's marks; every later ride's match them.
            skidmarkController_->SkidmarkWidth = bikeGeometry.RearWheelWidth;
    } else {
        engine::Log::Warning("No Skidmarks Prefab has been assigned");
    }

    if (r.tireSmokePrefab.empty()) {
        engine::Log::Warning("No Tire Smoke Prefab has been assigned");
        return;
    }
    // Returns the kept emitter, or a new one parented to the wheel. Both are put one wheel radius
    // along the wheel's local y. The result is null when the template cannot be created or has no
    // particle system.
    auto makeSmoke = [&](engine::Ref<engine::ParticleSystem>& kept, engine::Transform* wheel,
                         float radius) -> engine::ParticleSystem* {
        if (engine::ParticleSystem* smoke = Reusable(kept, tireSmokeFrom_, r.tireSmokePrefab)) {
            smoke->transform()->SetLocalPosition({0, radius, 0});
            return smoke;
        }
        Discard(kept);
        engine::GameObject* made =
            engine::Instantiate(r.tireSmokePrefab, {}, engine::Quaternion::identity(), wheel);
        if (!made) return nullptr;
        made->transform()->SetLocalPosition({0, radius, 0});
        return made->GetComponent<engine::ParticleSystem>();
    };
    rearTireSmoke_ = makeSmoke(rearTireSmoke_, r.RearWheel, bikeGeometry.RearWheelRadius);
    frontTireSmoke_ = makeSmoke(frontTireSmoke_, r.FrontWheel, bikeGeometry.FrontWheelRadius);
    // Set after both wheels: updating it in between would make a front emitter from the old
    // template pass as one from the new.
    tireSmokeFrom_ = r.tireSmokePrefab;
    if (!rearTireSmoke_ || !frontTireSmoke_) {
        engine::Log::Warning("No Particle System found in the Tire Smoke Prefab");
        return;
    }
    // Stopped here so that the ride begins without smoke, whether the emitters are new or reused.
    rearTireSmoke_->Stop();
    frontTireSmoke_->Stop();
}

void VelomarkBikeController::OffBikeTireSmoke() {
    // The front emitter stays for the next ride; a parked bike does not smoke.
    if (engine::ParticleSystem* front = frontTireSmoke_.get()) front->Stop();
    engine::Transform* rear = bikeReferences.RearWheel.get();
    // Goes by position, not by reference: the second child is the emitter when the wheel has
    // exactly one child of its own before it. With fewer than two children nothing is removed.
    // Once the emitter is gone, BikeSkidMarkOn creates another for the next ride.
    if (!rear || rear->childCount() < 2) return;
    engine::Destroy(rear->GetChild(1)->gameObject());
}

void VelomarkBikeController::reduceSurfaceNormalDownVelocity(float factor) {
    engine::Rigidbody* rb = bikeReferences.BikeRb.get();
    if (!rb) return;
    const Vector3 up = projectedBikeUp.normalized();
    if (up == Vector3::zero()) return;
    const Vector3 v = rb->velocity();
    // Removes the given share of the velocity along the surface normal, upward or downward, and
    // leaves motion along the surface alone. On flat ground (0, -4, 10) with factor 0.5 becomes
    // (0, -2, 10); a factor of 1 removes that part entirely.
    rb->SetVelocity(v - up * (Vector3::Dot(v, up) * factor));
}

}  // namespace game::Velomark
