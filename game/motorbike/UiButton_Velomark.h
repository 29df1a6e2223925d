#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace game::Velomark {

// An on-screen hold button. The bike polls isPressed every frame instead of listening, so a
// press that the bike itself sets (a stoppie engaging the handbrake) reads like a finger.
class UiButton_Velomark : public engine::Behaviour, public engine::PointerHandler {
public:
    bool isPressed = false;
    engine::UIEvent<> onButtonDown;
    engine::UIEvent<> onButtonUp;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
};

}  // namespace game::Velomark
