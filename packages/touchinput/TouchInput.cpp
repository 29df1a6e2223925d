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
    const float scale = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 0;
    x_ = (now.x - last_.x) * scale;
    y_ = (now.y - last_.y) * scale;
    last_ = now;
}

}  // namespace packages
