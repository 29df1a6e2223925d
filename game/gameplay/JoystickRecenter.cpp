#include "game/gameplay/JoystickRecenter.h"

#include "game/gameplay/UiManagerObject.h"
#include "packages/tps/Joystick.h"

namespace game {

void JoystickRecenter::OnEnable() {
    // The event outlives scenes and engines; the handle keeps a stale subscription inert.
    subscription_ =
        UiManagerObject::OnPanelAppear.AddListener([self = engine::Ref<JoystickRecenter>(this)] {
            if (self) self->Recenter();
        });
}

void JoystickRecenter::OnDisable() {
    if (subscription_ != 0) UiManagerObject::OnPanelAppear.RemoveListener(subscription_);
    subscription_ = 0;
}

void JoystickRecenter::Recenter() {
    if (auto* joystick = GetComponent<packages::Joystick>()) joystick->ReCenter();
}

}  // namespace game
