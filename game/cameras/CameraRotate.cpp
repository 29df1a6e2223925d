/*
 * Orbits a camera around a target. Update handles the held drag, the field of view and the fading
 * of the buttons; LateUpdate turns yaw, pitch and distance into the transform. The goals xDeg,
 * yDeg and desiredDistance are shared: dragging, the automatic turn and the preset glides change
 * them, and LateUpdate eases towards them. DragCheck means a drag is held, while isDragging picks
 * the drag branch and is also raised by Preset. Init must run first, as it supplies the target and
 * the starting distance.
 */
#include "game/cameras/CameraRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/Logger.h"
#include "packages/touchinput/TouchInput.h"

namespace game {

namespace {

// Yaw kept within one turn either way, so the drag's single-turn wrap always applies.
float WrapTurn(float degrees) {
    // The sign is kept and whole turns are removed: 725 becomes 5 and -370 becomes -10.
    return std::fmod(degrees, 360.f);
}

}  // namespace

void CameraRotate::Start() {
    Init();
}

void CameraRotate::OnEnable() {
    // Before Start has run, Start does the set-up itself; a later re-enable resets the distance
    // and rotation here.
    if (started()) Init();
}

void CameraRotate::Init() {
    engine::Transform* self = transform();
    if (!targetObject) {
        engine::GameObject* made = engine::GameObject::Create("Cam Target");
        // Placed straight ahead at averageDistance, so the orbit formula below leads back to the
        // camera's own position, less targetOffset.
        made->transform()->SetPosition(self->position() + self->forward() * averageDistance);
        targetObject = made->transform();
    }
    currentDistance = desiredDistance = averageDistance;
    position = self->position();
    rotation = currentRotation = desiredRotation = self->rotation();
    position = targetObject->position() - (rotation * engine::Vector3::forward() * currentDistance + targetOffset);
}

bool CameraRotate::AnyPointerHeld() {
    if (engine::EventSystem::current().AnyPointerDown()) return true;
    return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
}

void CameraRotate::Update() {
    // A finger lifted where the drag area did not hear it would leave the buttons faded out
    // and the camera still for good.
    if (DragCheck && !AnyPointerHeld()) DragCheck = false;
    engine::Camera* camera = CameraObject;
    if (!camera) return;
    const float step = kFovPerSecond * engine::Time::deltaTime();
    engine::CanvasGroup* buttons = _Canvas;
    if (DragCheck) {
        if (camera->fieldOfView > startLook) camera->fieldOfView = std::max(camera->fieldOfView - step, startLook);
        if (buttons && buttons->alpha() > 0) {
            buttons->SetAlpha(std::max(buttons->alpha() - kAlphaStep, 0.f));
            isDragging = true;
        }
    } else {
        if (camera->fieldOfView < EndLook) camera->fieldOfView = std::min(camera->fieldOfView + step, EndLook);
        if (buttons && buttons->alpha() < 1) {
            buttons->SetAlpha(std::min(buttons->alpha() + kAlphaStep, 1.f));
            // Reached only while the buttons are fading back in, which also ends a drag whose
            // release was not heard. With the buttons fully shown, the isDragging set by Preset
            // stays on and the automatic turn stays off.
            isDragging = false;
        }
    }
}

void CameraRotate::LateUpdate() {
    engine::Transform* self = transform();
    // With a rim selected and no drag the rotation is held, but the distance and position below
    // are still updated.
    if (isDragging || !isrimSelect) {
        float blend = zoomDampening * kDragFactor;
        if (isDragging) {
            idleSmooth = 0;
            xDeg += packages::TouchInput::GetAxis("Mouse X") * xSpeed * kDragFactor;
            if (xDeg > 360) xDeg -= 360;
            if (xDeg < -360) xDeg += 360;
            // The lines above remove one turn, so 365 becomes 5; a jump of more than a turn in one
            // frame is cut off at the limit here.
            xDeg = std::clamp(xDeg, -360.f, 360.f);
            yDeg -= packages::TouchInput::GetAxis("Mouse Y") * ySpeed * kDragFactor;
        } else {
            xDeg = WrapTurn(xDeg + xSpeed * AutoSpeed * engine::Time::deltaTime());
            blend *= 2;
        }
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = engine::Quaternion::Euler(yDeg, xDeg, 0);
        currentRotation = self->rotation();
        rotation = engine::Quaternion::Lerp(currentRotation, desiredRotation, blend);
        self->SetRotation(rotation);
    }
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = engine::Mathf::Lerp(currentDistance, desiredDistance, engine::Mathf::Clamp01(zoomDampening * kDragFactor));
    engine::Vector3 target = targetObject ? targetObject->position() : engine::Vector3{};
    // The offset is subtracted, so a positive y lowers the camera. Without a target the camera
    // orbits the default Vector3.
    position = target - (rotation * engine::Vector3::forward() * currentDistance + targetOffset);
    self->SetPosition(position);
}

float CameraRotate::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// Sets both flags, so the view narrows and the buttons fade; Preset raises only isDragging and
// leaves the buttons alone.
void CameraRotate::Drage(bool DragValue) {
    isDragging = DragCheck = DragValue;
}

void CameraRotate::ChangeCameraViewForCar() {
    engine::Camera* camera = CameraObject;
    if (!camera) return;
    // Starts the view narrower than EndLook; Update widens it again while no drag is held.
    camera->fieldOfView = EndLook - 7;
    if (camera->fieldOfView < EndLook) camera->fieldOfView += 5 * engine::Time::deltaTime();
}

void CameraRotate::Preset(float x, float y, float d, float distance, bool rim) {
    // Selects the drag branch of LateUpdate, which stops the automatic turn and lets the rotation
    // follow the glide even when a rim is selected.
    isDragging = true;
    // A new view replaces the glide under way instead of racing it.
    if (gliding_) StopCoroutine(glide_);
    gliding_ = true;
    glide_ = StartCoroutine(SetPos(x, y, d));
    // Equal limits pin the distance, because LateUpdate clamps desiredDistance to them: the car
    // view settles at 6.3.
    minDistance = maxDistance = distance;
    isrimSelect = rim;
}

// Spreads the change over kGlideSteps frames in equal parts fixed at the start. They are added to
// the goals, so drag input during the glide still counts. The yaw may end a full turn from `x`:
// going from 170 to -90 adds 100 and ends at 270, the same heading.
engine::Routine CameraRotate::SetPos(float x, float y, float d) {
    // The short way round: a yaw a few turns away would otherwise spin them all.
    const float dx = engine::Mathf::DeltaAngle(xDeg, x) / kGlideSteps;
    const float dy = (y - yDeg) / kGlideSteps;
    const float dd = (d - desiredDistance) / kGlideSteps;
    for (int i = 0; i < kGlideSteps; ++i) {
        auto next = engine::NextFrame();
        co_await next;
        xDeg += dx;
        yDeg += dy;
        desiredDistance += dd;
    }
    // Tells Preset that there is no running glide left to stop.
    gliding_ = false;
}

void CameraRotate::SetCarMianPos() {
    Preset(-34, 7.88f, 5, 6.3f, false);
    targetOffset.y = 0.6f;
    Logger::ShowLog(" Set Camera Pos ");
}

void CameraRotate::SetChracterPos() {
    Preset(-90, 9, 4, 4, false);
    targetOffset.y = 0;
}

void CameraRotate::SetPlatePaintPos() {
    // Leaves targetOffset as the previous view set it, as the body and rim views also do.
    Preset(40, 10, 2.4f, 6, false);
}

void CameraRotate::SetBodyPaintPos() {
    Preset(200, 20, 3.4f, 20, false);
}

void CameraRotate::SetRimPos() {
    Preset(-103.18f, 0, 3.4f, 15, true);
}

}  // namespace game
