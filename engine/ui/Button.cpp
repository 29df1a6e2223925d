/*
 * Routes a left pointer click through the operability check before any listener runs.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!IsOperable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Click();
}

}  // namespace engine
