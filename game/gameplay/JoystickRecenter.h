#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace game {

// Sits next to the on-screen movement joystick and lets it go whenever a HUD panel appears,
// so a finger that was steering when the panel opened does not keep the character walking.
class JoystickRecenter : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Recenter();

    engine::UIEvent<>::ListenerId subscription_ = 0;
};

}  // namespace game
