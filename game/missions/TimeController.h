#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// The mission countdown on the HUD: idle until UpdateTimer, counting, then over (the mission
// failed by time) or back to idle through StopTimer.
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
    void Start() override;
    void Update() override;

    // Starts or restarts the count at `time` seconds.
    void UpdateTimer(float time);
    // Stops the count without failing the mission.
    void StopTimer();

    // "mm:ss:mmm"; minutes keep counting past 99.
    static std::string FormatTime(float time);

private:
    void TimeUp();

    float casheTime = 0;
};

}  // namespace game
