#include "packages/touchinput/TouchInput.h"

#include "engine/input/Input.h"

namespace packages {

float TouchInput::GetAxis(std::string_view name) {
    const TouchInput* input = Instance;
    if (!input) return 0;
    if (name == "Mouse X") return input->x_;
    if (name == "Mouse Y") return input->y_;
    return 0;
}

void TouchInput::Awake() {
    Instance = this;
}

void TouchInput::OnEnable() {
    // No jump for the movement made while nobody was sampling.
    last_ = engine::Input::mousePosition();
    x_ = y_ = 0;
}

void TouchInput::Update() {
    const engine::Vector3 now = engine::Input::mousePosition();
    // A finger that lands has not moved yet, wherever the last one lifted; and with none
    // down there is nothing to drag.
    const bool held = engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonDown(0);
    const float scale = held && pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 0;
    x_ = (now.x - last_.x) * scale;
    y_ = (now.y - last_.y) * scale;
    last_ = now;
}

}  // namespace packages
