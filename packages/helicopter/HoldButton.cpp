/*
 * Pointer events, scripted calls and disabling all pass through Press and Release, whose pressed_
 * check makes onPressed and onReleased strictly alternate.
 */
#include "packages/helicopter/HoldButton.h"

namespace packages {

void HoldButton::Press() {
    if (pressed_ || !IsOperable()) return;
    pressed_ = true;
    onPressed.Invoke();
}

void HoldButton::Release() {
    if (!pressed_) return;
    pressed_ = false;
    onReleased.Invoke();
}

void HoldButton::OnPointerDown(const engine::PointerEventData&) {
    Press();
}

void HoldButton::OnPointerUp(const engine::PointerEventData&) {
    Release();
}

void HoldButton::OnDisable() {
    Release();
}

}  // namespace packages
