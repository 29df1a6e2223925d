/*
 * Tracks whether the button is held, updating isPressed before raising each event so listeners see
 * the new state.
 */
#include "game/motorbike/UiButton_Velomark.h"

namespace game::Velomark {

void UiButton_Velomark::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    isPressed = true;
    onButtonDown.Invoke();
}

void UiButton_Velomark::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    isPressed = false;
    onButtonUp.Invoke();
}

}  // namespace game::Velomark
