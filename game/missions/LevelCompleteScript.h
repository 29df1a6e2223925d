#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// The level-complete panel of the challenge levels: unlocks the next level of the current
// level set and offers next, replay and home.
class LevelCompleteScript : public engine::Behaviour {
public:
    static constexpr int kLastLevelWithNext = 45;
    static constexpr int kSnowModeEnd = 37;

    engine::Ref<engine::Text> allcoin;
    engine::Ref<engine::Text> freecoin;
    engine::Ref<engine::Text> rewardtext;
    engine::Ref<engine::Text> timetocompleteLevel;
    engine::Ref<engine::GameObject> LOADING;
    engine::Ref<engine::GameObject> nextbutton;
    engine::Ref<engine::GameObject> starobj;
    engine::Ref<engine::AudioSource> audio;

    void OnEnable() override;
    void NextButtonEvent();
    void ReplayButtonEvent();
    void RedirectHome();

private:
    void LeaveScreen();
};

}  // namespace game
