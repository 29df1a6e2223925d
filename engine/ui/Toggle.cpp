/*
 * Flips on an operable left click, storing the new state before the listeners run so they can read
 * it.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsOperable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
