#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace packages {

// The on-screen movement stick. A press marks the stick's centre; dragging away from it
// tilts the stick, a full tilt being the background's radius (half its RectTransform
// width, 50 units when it has none). Releasing, disabling or ReCenter() lets it go.
class Joystick : public engine::Behaviour,
                 public engine::PointerHandler,
                 public engine::DragHandler {
public:
    // Tilts shorter than this read as zero.
    float deadZone = 0.1f;
    // How far the handle graphic travels at full tilt, in background radii.
    float handleRange = 1;
    // Optional graphic moved to show the tilt.
    engine::Ref<engine::RectTransform> handle;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    // Magnitude at most 1.
    engine::Vector2 Direction() const { return input_; }
    bool isHeld() const { return held_; }

    // Drives the stick as a finger would (scripted input); clamped and dead-zoned.
    void SetInput(engine::Vector2 input);
    void ReCenter();

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Press(const engine::PointerEventData& eventData);
    float Radius() const;

    engine::Vector2 input_;
    engine::Vector2 centre_;
    int pointerId_ = 0;
    bool held_ = false;
};

}  // namespace packages
