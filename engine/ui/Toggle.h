/*
 * Declares an on/off widget that starts on and flips when clicked.
 */
#pragma once
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies only on a change.
    void SetIsOn(bool on);
    // Listeners are not called, so a caller whose other state follows this one must update it
    // itself.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
