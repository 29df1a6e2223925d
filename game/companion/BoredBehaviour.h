#pragma once
#include <cstdint>

#include "engine/animation/StateMachineBehaviour.h"

namespace game {

// On an idle state: after the character has idled `_timeUntilBored` seconds, one of
// `_numberOfBoredAnimations` variations plays, chosen at random at the start of an idle
// loop. "BoredAnimation" rests on an even value 2n - 2 and rises to 2n - 1 while bored.
// With no variations the character never gets bored.
class BoredBehaviour : public engine::StateMachineBehaviour {
public:
    static constexpr float kDampSeconds = 0.2f;

    BoredBehaviour() = default;
    BoredBehaviour(float timeUntilBored, std::int32_t numberOfBoredAnimations)
        : _timeUntilBored(timeUntilBored), _numberOfBoredAnimations(numberOfBoredAnimations) {}

    float _timeUntilBored = 0;
    std::int32_t _numberOfBoredAnimations = 0;

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

    bool isBored() const { return _isBored; }
    std::int32_t boredAnimation() const { return _boredAnimation; }

private:
    bool _isBored = false;
    float _idleTime = 0;
    std::int32_t _boredAnimation = 0;
};

}  // namespace game
