/*
 * Reads the wheel collider in two phases. FixedUpdate judges the slip of each physics step and
 * drives the skid trail and smoke from it, while LateUpdate copies the collider's pose to the
 * model. lastSkid_ carries the trail from step to step: it is the index AddSkidMark returned last,
 * or -1 when the next mark must start a new trail.
 */
#include "packages/car/CarWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "packages/car/SkidmarksManager.h"

namespace packages {

void CarWheel::Awake() {
    if (!wheelCollider) wheelCollider = GetComponent<engine::WheelCollider>();
    if (!wheelModel && transform()->childCount() > 0) wheelModel = transform()->GetChild(0);
}

void CarWheel::OnEnable() {
    if (wheelCollider) wheelCollider->SetEnabled(true);
}

void CarWheel::OnDisable() {
    if (wheelCollider) wheelCollider->SetEnabled(false);
    if (particles_) particles_->Stop();
    skidding_ = false;
    lastSkid_ = -1;
}

void CarWheel::CreateWheelParticles() {
    if (particles_) return;
    engine::GameObject* go = engine::GameObject::Create("WheelParticles", transform());
    go->transform()->SetLocalPosition({});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = true;
    ps->main.startLifetime = 1;
    ps->Stop();
    particles_ = ps;
}

void CarWheel::FixedUpdate() {
    engine::WheelCollider* wheel = wheelCollider.get();
    engine::WheelHit hit;
    const bool grounded = wheel && wheel->GetGroundHit(hit);
    // The larger of the two slips counts, so a locked wheel and a sideways slide both mark the
    // road; an airborne wheel has none.
    const float slip =
        grounded ? std::fmax(std::fabs(hit.forwardSlip), std::fabs(hit.sidewaysSlip)) : 0.f;
    skidding_ = grounded && slip > slipThreshold;
    if (skidding_) {
        SkidmarksManager* marks = SkidmarksManager::Instance.get();
        // The excess is measured in thresholds: slip 2.25 over a threshold of 1.5 gives 0.5. From
        // twice the threshold on, AddSkidMark clamps it to 1.
        const float intensity = (slip - slipThreshold) / (slipThreshold > 0 ? slipThreshold : 1.f);
        lastSkid_ = marks ? marks->AddSkidMark(hit.point, hit.normal, intensity, lastSkid_) : -1;
    } else {
        // Forgetting the index ends the trail, so the next slide is not joined to this one across
        // the gap.
        lastSkid_ = -1;
    }
    if (engine::ParticleSystem* ps = particles_.get()) {
        if (skidding_ && !ps->isPlaying()) ps->Play();
        if (!skidding_ && ps->isEmitting()) ps->Stop();
    }
}

void CarWheel::LateUpdate() {
    engine::WheelCollider* wheel = wheelCollider.get();
    engine::Transform* model = wheelModel.get();
    if (!wheel || !model) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    if (camber != 0) {
        // Lean about the wheel's heading, before its spin.
        const engine::Quaternion frame = wheel->transform()->rotation();
        const engine::Vector3 heading =
            frame * engine::Quaternion::AngleAxis(wheel->steerAngle, engine::Vector3::up()) *
            engine::Vector3::forward();
        // Multiplying from the left applies the lean on top of the collider's finished pose, so
        // the lean axis does not turn with the spinning wheel.
        rotation = engine::Quaternion::AngleAxis(-camber, heading) * rotation;
    }
    model->SetPositionAndRotation(position, rotation);
}

}  // namespace packages
