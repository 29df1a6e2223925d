#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// Blinks an object off for a while and back on.
class offSelf : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> targetObject;
    float offDuration = 3;

    void Start() override;
    // Ignored while a blink is running.
    void ToggleOffAndOn();
    bool toggling() const { return isToggling; }

private:
    engine::Routine Toggle();

    bool isToggling = false;
};

}  // namespace game
