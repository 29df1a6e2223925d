/*
 * Runs a bike's set of virtual cameras, with shake, wind effects and a field of view that react to
 * speed. Start activates the current camera and records each camera's noise and original targets
 * in lists that share the index of cameras. Update handles the switch key, then starts or stops
 * the shake, and finally adjusts the field of view. Switching cameras or changing their targets
 * ends the shake, and Update starts it again if the bike is still fast enough.
 */
#include "game/motorbike/CameraController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/gameplay/GameManager.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace game::Velomark {

namespace Mathf = engine::Mathf;

// "VelomarkRed" becomes "CameraController_Red"; a name without the prefix is kept whole.
std::string CameraController::NameFor(std::string_view bikeName) {
    constexpr std::string_view prefix = "Velomark";
    if (bikeName.substr(0, prefix.size()) == prefix) bikeName.remove_prefix(prefix.size());
    return "CameraController_" + std::string(bikeName);
}

void CameraController::Awake() {
    // Detached, the camera no longer inherits the bike's movement or its active state, which is
    // why BikeSwitcher toggles it separately.
    transform()->SetParent(nullptr);
    smoothFOV_ = 60;
    if (bikeController) gameObject()->SetName(NameFor(bikeController->gameObject()->name()));
}

void CameraController::Start() {
    // The first child of BikeCam, if there is one, replaces any WindEffect assigned earlier, so
    // this must come before the effect is switched off below.
    if (GameManager* manager = GameManager::Instance.get())
        if (engine::Transform* bikeCam = manager->BikeCam.get();
            bikeCam && bikeCam->childCount() > 0)
            WindEffect = bikeCam->GetChild(0)->gameObject();
    if (LeftParticle && RightParticle) {
        LeftParticle->gameObject()->SetActive(false);
        RightParticle->gameObject()->SetActive(false);
        LeftParticle->Stop();
        RightParticle->Stop();
    }
    if (WindEffect) WindEffect->SetActive(false);
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (packages::VirtualCamera* cam = cameras[i].get())
            cam->gameObject()->SetActive(static_cast<int>(i) == currentCameraIndex);

    cameraNoise.clear();
    initialFollow_.clear();
    initialLookAt_.clear();
    for (const auto& ref : cameras) {
        packages::VirtualCamera* cam = ref.get();
        // Empty camera slots still add an entry to each list, otherwise later indices would no
        // longer match cameras.
        cameraNoise.emplace_back(cam ? cam->noise() : nullptr);
        initialFollow_.push_back(cam ? cam->Follow : nullptr);
        initialLookAt_.push_back(cam ? cam->LookAt : nullptr);
    }
}

packages::VirtualCamera* CameraController::activeCamera() const {
    if (currentCameraIndex < 0 || currentCameraIndex >= static_cast<int>(cameras.size()))
        return nullptr;
    return cameras[static_cast<std::size_t>(currentCameraIndex)].get();
}

// Zero without a bike, so callers must guard their divisions.
float CameraController::MaxSpeed() const {
    return bikeController ? bikeController->bikeSettings.maxSpeed : 0.f;
}

void CameraController::Update() {
    if (engine::Input::GetKeyDown(switchCameraKey)) SwitchCamera();
    VelomarkBikeController* bike = bikeController.get();
    const float speed = bike ? bike->localBikeVelocity().magnitude() : 0.f;
    if (speed > speedThresholdForShake && bike && bike->isActiveAndEnabled())
        Shake(speed);
    else if (isShaking_)
        StopShaking();
    UpdateFieldOfView(speed);
}

void CameraController::Shake(float speed) {
    const float span = MaxSpeed() - speedThresholdForShake;
    // With a threshold of 40 and a top speed of 80, a speed of 60 gives s = 0.5. If the two are
    // equal, s stays 0 and only the wind and the particles show.
    const float s = span == 0 ? 0.f : Mathf::Clamp01((speed - speedThresholdForShake) / span);
    // A negative index turns into a huge unsigned value, so the single size check below rejects it
    // too.
    const std::size_t active = static_cast<std::size_t>(currentCameraIndex);
    if (active < cameraNoise.size())
        if (packages::PerlinNoise* noise = cameraNoise[active].get()) {
            noise->m_AmplitudeGain = shakeAmplitude * s;
            noise->m_FrequencyGain = shakeFrequency * s;
        }
    if (WindEffect) WindEffect->SetActive(true);
    for (engine::ParticleSystem* lines : {LeftParticle.get(), RightParticle.get()}) {
        if (!lines) continue;
        // The object is activated before Play, and Play is skipped while the particles run so that
        // they are not started anew each frame.
        lines->gameObject()->SetActive(true);
        if (!lines->isPlaying()) lines->Play();
    }
    isShaking_ = true;
}

// Clears the noise of every camera, not just the active one, so that a camera switched away from
// does not keep its gain.
void CameraController::StopShaking() {
    for (const auto& ref : cameraNoise)
        if (packages::PerlinNoise* noise = ref.get()) {
            noise->m_AmplitudeGain = 0;
            noise->m_FrequencyGain = 0;
        }
    if (WindEffect) WindEffect->SetActive(false);
    for (engine::ParticleSystem* lines : {LeftParticle.get(), RightParticle.get()}) {
        if (!lines) continue;
        lines->Stop();
        lines->gameObject()->SetActive(false);
    }
    isShaking_ = false;
}

void CameraController::UpdateFieldOfView(float speed) {
    const float top = MaxSpeed();
    const float t = top == 0 ? 0.f : Mathf::Clamp01(speed / top);
    // At half the top speed, with limits of 60 and 80, the target is 70.
    const float target = minFOV + t * (maxFOV - minFOV);
    // The smoothed value belongs to the controller, not to a camera, so a newly switched camera
    // carries on from the same angle.
    smoothFOV_ =
        Mathf::Lerp(smoothFOV_, target, Mathf::Clamp01(engine::Time::deltaTime() * FOV_smoother));
    if (packages::VirtualCamera* cam = activeCamera()) cam->m_Lens.FieldOfView = smoothFOV_;
}

void CameraController::SwitchCamera() {
    if (cameras.empty()) return;
    if (packages::VirtualCamera* cam = activeCamera()) cam->gameObject()->SetActive(false);
    // Wraps from the last camera to the first; with a single camera it is just switched off and on
    // again.
    currentCameraIndex = (currentCameraIndex + 1) % static_cast<int>(cameras.size());
    if (packages::VirtualCamera* cam = activeCamera()) cam->gameObject()->SetActive(true);
    StopShaking();
}

void CameraController::SetCameratarget(engine::Transform* followTarget,
                                       engine::Transform* lookAtTarget) {
    // Retargets the inactive cameras as well, so a later switch keeps the new targets.
    for (const auto& ref : cameras)
        if (packages::VirtualCamera* cam = ref.get()) {
            cam->Follow = followTarget;
            cam->LookAt = lookAtTarget;
        }
    StopShaking();
}

void CameraController::resetCameratarget() {
    // The second bound covers a call before Start, when no targets are recorded and nothing is
    // restored.
    for (std::size_t i = 0; i < cameras.size() && i < initialFollow_.size(); ++i)
        if (packages::VirtualCamera* cam = cameras[i].get()) {
            cam->Follow = initialFollow_[i];
            cam->LookAt = initialLookAt_[i];
        }
    StopShaking();
}

}  // namespace game::Velomark
