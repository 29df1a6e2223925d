#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// The mission countdown on the HUD. The count itself comes with the mission timers; the
// HUD already shows and hides its display.
class TimeController : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timeCounterText;
    float timeToCompleteLevel = 0;
    static inline bool isTimeOver = false;
    bool isTimerOn = false;
    // The timer display.
    engine::Ref<engine::GameObject> TimerObject;
    static inline engine::Ref<TimeController> Instance;
    bool StartTimer = true;

    void Awake() override { Instance = this; }

private:
    float casheTime = 0;
};

}  // namespace game
