#pragma once
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "packages/helicopter/HoldButton.h"

namespace testsupport {

// Drives a car the way a thumb on the HUD would: holds the gas, brake and steering hold
// buttons of a car-controls panel to head for a point at a moderate speed. Call Toward once
// a frame; it presses and lets go only on changes, as a finger does.
class DriveHelper {
public:
    // `panel` is the car-controls panel holding the Gas, Brake, SteerLeft and SteerRight buttons.
    explicit DriveHelper(engine::GameObject* panel)
        : gas_(Button(panel, "Gas")),
          brake_(Button(panel, "Brake")),
          left_(Button(panel, "SteerLeft")),
          right_(Button(panel, "SteerRight")) {}

    bool ready() const { return gas_ && brake_ && left_ && right_; }

    // km/h the driver aims at; faster than this it lifts off and then brakes.
    float cruiseKmh = 40;
    // Degrees off the heading that are left alone, so the car does not weave.
    float deadBandDegrees = 4;

    // One frame of driving towards `target` from `car`, moving at `kmh`.
    void Toward(const engine::Transform& car, const engine::Vector3& target, float kmh) {
        const float angle = HeadingError(car, target);
        // Slow down for a sharp turn so the gate is not overshot.
        const float wanted = std::fabs(angle) > 45 ? cruiseKmh * 0.5f : cruiseKmh;
        Hold(gas_, kmh < wanted);
        Hold(brake_, kmh > wanted + 15);
        Hold(right_, angle > deadBandDegrees);
        Hold(left_, angle < -deadBandDegrees);
    }

    void LetGo() {
        for (packages::HoldButton* b : {gas_.get(), brake_.get(), left_.get(), right_.get()})
            if (b) b->Release();
    }

    // Degrees from the car's heading to the target on the ground plane; positive to the right.
    static float HeadingError(const engine::Transform& car, const engine::Vector3& target) {
        const engine::Vector3 forward = car.forward();
        const engine::Vector3 to = target - car.position();
        const float cross = forward.z * to.x - forward.x * to.z;
        const float dot = forward.x * to.x + forward.z * to.z;
        return std::atan2(cross, dot) * 57.2957795f;
    }

private:
    static engine::Ref<packages::HoldButton> Button(engine::GameObject* panel, std::string_view name) {
        if (!panel) return nullptr;
        engine::Transform* t = panel->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<packages::HoldButton>() : nullptr;
    }

    static void Hold(const engine::Ref<packages::HoldButton>& button, bool on) {
        packages::HoldButton* b = button;
        if (!b) return;
        // A button hidden with its panel ignores the press; it is tried again next frame.
        if (on && !b->isPressed()) b->Press();
        else if (!on && b->isPressed()) b->Release();
    }

    engine::Ref<packages::HoldButton> gas_;
    engine::Ref<packages::HoldButton> brake_;
    engine::Ref<packages::HoldButton> left_;
    engine::Ref<packages::HoldButton> right_;
};

}  // namespace testsupport
