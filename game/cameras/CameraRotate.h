#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// The garage's orbit camera: circles its target slowly by itself, follows a finger dragged
// over the drag area (narrowing the view and fading the garage's buttons meanwhile), holds
// still in the wheel-rim view and glides to preset views.
class CameraRotate : public engine::Behaviour {
public:
    static constexpr float kDragFactor = 0.02f;
    static constexpr float kFovPerSecond = 10;
    static constexpr float kAlphaStep = 0.05f;
    static constexpr int kGlideSteps = 20;

    engine::Ref<engine::Transform> targetObject;
    engine::Ref<engine::Camera> CameraObject;
    engine::Vector3 targetOffset;
    float averageDistance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    std::int32_t yMinLimit = -80;
    std::int32_t yMaxLimit = 80;
    engine::Ref<engine::CanvasGroup> _Canvas;
    float EndLook = 60;
    float startLook = 50;
    float zoomDampening = 2;
    float xDeg = 0;
    float yDeg = 0;

private:
    float currentDistance = 0;

public:
    float desiredDistance = 0;

private:
    engine::Quaternion currentRotation;
    engine::Quaternion desiredRotation;
    engine::Quaternion rotation;
    engine::Vector3 position;
    float idleSmooth = 0;

public:
    bool isDragging = false;
    bool isrimSelect = false;
    float AutoSpeed = 0.05f;

private:
    bool DragCheck = false;

public:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    void Init();
    void SetCarMianPos();
    void SetChracterPos();
    void SetPlatePaintPos();
    void SetBodyPaintPos();
    void SetRimPos();
    // The drag area's pointer down (true) and up (false).
    void Drage(bool DragValue);
    void ChangeCameraViewForCar();
    static float ClampAngle(float angle, float min, float max);

    float distance() const { return currentDistance; }
    bool fingerDown() const { return DragCheck; }

private:
    // One preset: glide there, pin the distance, and hold or turn.
    void Preset(float x, float y, float d, float distance, bool rim);
    engine::Routine SetPos(float x, float y, float d);
    // A finger held down anywhere: on a widget, the screen or a touch.
    static bool AnyPointerHeld();

    engine::RoutineHandle glide_{};
    bool gliding_ = false;
};

}  // namespace game
