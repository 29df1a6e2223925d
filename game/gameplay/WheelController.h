#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

namespace game {

// The ferris wheel: turns at a speed that eases towards targetValue, with its cabins kept
// upright.
class WheelController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> wheel;
    // The ride camera.
    engine::Ref<engine::GameObject> Camera;
    // Shown during the ride.
    engine::Ref<engine::GameObject> hudPlayer;
    // The cabins.
    std::vector<engine::Ref<engine::Transform>> buggies;
    float rotationSpeed = 20;
    engine::Ref<engine::Slider> WheelSlider;
    float smoothSpeed = 5;
    // Degrees per second.
    float targetValue = 0;

    float currentValue() const { return currentValue_; }

    void OnEnable() override;

private:
    engine::Routine Turn();

    float currentValue_ = 0;
    engine::Ref<engine::Transform> buggy;
    engine::RoutineHandle turning_;
};

}  // namespace game
