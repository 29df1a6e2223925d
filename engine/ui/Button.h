#pragma once
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<> onClick;

    // A press as the player makes it: nothing happens unless the button is operable.
    // (onClick.Invoke() calls the listeners regardless, as a scripted call would.)
    void Click();
    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
