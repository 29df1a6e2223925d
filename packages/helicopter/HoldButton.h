#pragma once
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace packages {

// An on-screen button that acts while it is held. Disabling or deactivating it lets go, so
// a panel that closes under the finger leaves no control stuck on.
class HoldButton : public engine::Selectable, public engine::PointerHandler {
public:
    engine::UIEvent<> onPressed;
    engine::UIEvent<> onReleased;

    bool isPressed() const { return pressed_; }
    // Holds and lets go as a finger would (scripted input); ignored while not operable.
    void Press();
    void Release();

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace packages
