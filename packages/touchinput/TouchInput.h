#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace packages {

// The on-screen touch input's drag axes. "Mouse X" and "Mouse Y" read how far the held
// pointer moved over the last frame, one unit per `pixelsPerUnit` screen pixels (0 in the
// frame it goes down, and while it is up); other names read 0.
// One in the scene samples the pointer once a frame; without one the axes read 0.
class TouchInput : public engine::Behaviour {
public:
    static inline engine::Ref<TouchInput> Instance;
    static constexpr float kPixelsPerUnit = 10;

    float pixelsPerUnit = kPixelsPerUnit;

    static float GetAxis(std::string_view name);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Vector3 last_;
    float x_ = 0, y_ = 0;
};

}  // namespace packages
