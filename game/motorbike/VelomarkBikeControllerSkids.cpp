// Tyre slip, and the skid marks, smoke and skid sound that follow it.
#include "engine/math/Mathf.h"
#include "game/motorbike/SkidmarkController.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace game::Velomark {

using engine::Vector3;
namespace Mathf = engine::Mathf;

// Averages a forward part, chosen from the brake and burnout flags, with a side part measured from
// the rigid body. The marks, smoke and sound methods read the totals stored here, so they use old
// values if they run first.
void VelomarkBikeController::CalculateWheelSlips() {
    // Tested first, so with both brakes applied the front wheel counts as slipping too.
    if (isApplyingBrake) {
        forwardSlip_frontWheel = 1;
        forwardSlip_rearWheel = 1;
    } else if (isApplyingHandBrake || isDoingBurnout_) {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = 1;
    } else {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = 0;
    }

    const BikeReferences& r = bikeReferences;
    auto sideSlip = [&](engine::Transform* mount, Vector3& direction, float& speed) {
        if (!mount) {
            direction = Vector3::zero();
            speed = 0;
            return 0.f;
        }
        // Removing the part of the axis along projectedBikeUp keeps motion in that direction out
        // of the side speed.
        direction = Vector3::ProjectOnPlane(mount->right(), projectedBikeUp).normalized();
        speed = Vector3::Dot(r.BikeRb->GetPointVelocity(mount->position()), direction);
        // Speeds below 0.01 count as no slip. Otherwise the result is a signed share of maxSpeed,
        // which must not be zero: 6 against a maxSpeed of 60 gives 0.1.
        return Mathf::Abs(speed) < 0.01f ? 0.f : speed / bikeSettings.maxSpeed;
    };
    sideSlip_frontWheel =
        sideSlip(r.FrontWheelParent, sidewaysDirection_frontWheel, sidewaysSpeed_frontWheel);
    sideSlip_rearWheel =
        sideSlip(r.RearWheelParent, sidewaysDirection_rearWheel, sidewaysSpeed_rearWheel);

    const bool moving = localBikeVelocity_.magnitude() >= 1;
    TotalSlip_frontWheel =
        moving ? Mathf::Abs((forwardSlip_frontWheel + sideSlip_frontWheel) / 2) : 0;
    // A burnout counts even below the speed limit of 1; with no side slip it gives |(1 + 0) / 2| =
    // 0.5.
    TotalSlip_rearWheel = moving || isDoingBurnout_
                              ? Mathf::Abs((forwardSlip_rearWheel + sideSlip_rearWheel) / 2)
                              : 0;
    if (!bikeIsGrounded) {
        TotalSlip_frontWheel = 0;
        TotalSlip_rearWheel = 0;
    }
}

void VelomarkBikeController::UpdateSkidmarks() {
    SkidmarkController* marks = skidmarkController_.get();
    if (!marks) return;
    // The returned index goes back in on the next call. Off the ground it becomes -1, so an index
    // from before a jump is not reused on landing.
    skidmarkIndexFront = frontWheelIsGrounded
                             ? marks->AddSkidMark(frontWheelHit.point, groundNormal_front,
                                                  TotalSlip_frontWheel, skidmarkIndexFront)
                             : -1;
    skidmarkIndexRear = rearWheelIsGrounded
                            ? marks->AddSkidMark(rearWheelHit.point, groundNormal_rear,
                                                 TotalSlip_rearWheel, skidmarkIndexRear)
                            : -1;
}

void VelomarkBikeController::UpdateTireSmoke() {
    engine::ParticleSystem* rear = rearTireSmoke_.get();
    engine::ParticleSystem* front = frontTireSmoke_.get();
    // One slipping wheel is enough to start smoke at both, provided each is grounded.
    if (TotalSlip_frontWheel > 0.08f || TotalSlip_rearWheel > 0.08f) {
        if (rear && rearWheelIsGrounded && !rear->isPlaying()) rear->Play();
        if (front && frontWheelIsGrounded && !front->isPlaying()) front->Play();
    } else {
        if (rear && rear->isPlaying()) rear->Stop();
        if (front && front->isPlaying()) front->Stop();
    }
}

void VelomarkBikeController::UpdateSkidSound() {
    skidIntensity = Mathf::Max(TotalSlip_frontWheel, TotalSlip_rearWheel);
    engine::AudioSource* skid = bikeAudio.SkidSound.get();
    if (!skid) return;
    // This threshold is higher than the smoke's, so a total of 0.1 smokes silently.
    skid->mute = skidIntensity < 0.2f;
    skid->SetVolume(skidIntensity);
}

}  // namespace game::Velomark
