/*
 * Turns pointer events into a tilt vector. Press records which pointer owns the stick and where it
 * landed; drags and releases from other pointers are ignored, and ReCenter gives up ownership.
 */
#include "packages/tps/Joystick.h"

#include "engine/core/GameObject.h"

namespace packages {

using engine::Vector2;

void Joystick::SetInput(Vector2 input) {
    input = Vector2::ClampMagnitude(input, 1);
    // Inside the dead zone the tilt drops to zero; beyond it the value is not rescaled, so it
    // starts at deadZone rather than 0.
    input_ = input.magnitude() < deadZone ? Vector2::zero() : input;
    if (handle) handle->anchoredPosition = input_ * (Radius() * handleRange);
}

void Joystick::ReCenter() {
    held_ = false;
    SetInput(Vector2::zero());
}

float Joystick::Radius() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    const float radius = rect ? rect->sizeDelta.x * 0.5f : 50.f;
    // A width of zero or less also falls back to 50, because OnDrag divides by this.
    return radius > 0 ? radius : 50.f;
}

void Joystick::Press(const engine::PointerEventData& eventData) {
    held_ = true;
    pointerId_ = eventData.pointerId;
    centre_ = eventData.position;
    SetInput(Vector2::zero());
}

void Joystick::OnPointerDown(const engine::PointerEventData& eventData) {
    // A second finger landing on the stick must not steal it from the first.
    if (!held_) Press(eventData);
}

void Joystick::OnPointerUp(const engine::PointerEventData& eventData) {
    if (held_ && eventData.pointerId == pointerId_) ReCenter();
}

void Joystick::OnBeginDrag(const engine::PointerEventData& eventData) {
    if (!held_) Press(eventData);
}

void Joystick::OnDrag(const engine::PointerEventData& eventData) {
    if (!held_ || eventData.pointerId != pointerId_) return;
    // With a radius of 50, a drag of 25 units to the right gives (0.5, 0).
    SetInput((eventData.position - centre_) / Radius());
}

void Joystick::OnEndDrag(const engine::PointerEventData& eventData) {
    // Release and end of drag can both arrive for one finger; whichever is second finds held_
    // cleared and does nothing.
    if (held_ && eventData.pointerId == pointerId_) ReCenter();
}

void Joystick::OnDisable() {
    ReCenter();
}

}  // namespace packages
