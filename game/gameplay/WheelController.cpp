#include "game/gameplay/WheelController.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void WheelController::OnEnable() {
    targetValue = 10;
    // Disabling does not end the turning routine; one routine only, or the wheel would
    // turn twice per frame after a re-enable.
    StopCoroutine(turning_);
    turning_ = StartCoroutine(Turn());
}

engine::Routine WheelController::Turn() {
    for (;;) {
        const float dt = engine::Time::deltaTime();
        if (wheel) wheel->Rotate(engine::Vector3::forward() * (currentValue_ * dt));
        for (const auto& cabin : buggies)
            if (cabin) cabin->SetRotation(engine::Quaternion::identity());
        currentValue_ += (targetValue - currentValue_) * std::min(1.0f, std::max(0.0f, dt * smoothSpeed));
        auto next = engine::NextFrame();
        co_await next;
    }
}

}  // namespace game
