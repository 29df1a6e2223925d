#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/ParticleSystem.h"
#include "packages/cameras/PerlinNoise.h"
#include "packages/cameras/VirtualCamera.h"

namespace game::Velomark {

class VelomarkBikeController;

// The bike's follow camera: a set of virtual camera set-ups (one live at a time), a field
// of view that widens with speed, and above a speed a shake with wind and speed lines.
class CameraController : public engine::Behaviour {
public:
    std::vector<engine::Ref<packages::VirtualCamera>> cameras;
    engine::Ref<VelomarkBikeController> bikeController;
    // Replaced at start by the gameplay bike camera's first child when there is one.
    engine::Ref<engine::GameObject> WindEffect;
    engine::Ref<engine::ParticleSystem> LeftParticle;
    engine::Ref<engine::ParticleSystem> RightParticle;
    float speedThresholdForShake = 50;
    float shakeAmplitude = 1.2f;
    float shakeFrequency = 2;
    engine::KeyCode switchCameraKey = engine::KeyCode::C;
    float minFOV = 60;
    float maxFOV = 80;
    float FOV_smoother = 5;
    int currentCameraIndex = 0;

    void SwitchCamera();
    void SetCameratarget(engine::Transform* followTarget, engine::Transform* lookAtTarget);
    void resetCameratarget();

    bool isShaking() const { return isShaking_; }
    float smoothFOV() const { return smoothFOV_; }
    packages::VirtualCamera* activeCamera() const;

    // "CameraController_" and the bike's name without a leading "Velomark".
    static std::string NameFor(std::string_view bikeName);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Shake(float speed);
    void StopShaking();
    void UpdateFieldOfView(float speed);
    float MaxSpeed() const;

    std::vector<engine::Ref<packages::PerlinNoise>> cameraNoise;
    bool isShaking_ = false;
    std::vector<engine::Ref<engine::Transform>> initialFollow_;
    std::vector<engine::Ref<engine::Transform>> initialLookAt_;
    float smoothFOV_ = 60;
};

}  // namespace game::Velomark
