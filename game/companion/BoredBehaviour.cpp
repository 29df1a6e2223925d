/*
 * Counts idle time and, once it passes the limit, moves a damped animator value from an even rest
 * number to the odd number of a random variation, then back near the end of the loop.
 */
#include "game/companion/BoredBehaviour.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace game {

namespace {

float LoopFraction(const engine::AnimatorStateInfo& info) {
    const float t = info.normalizedTime;
    // A normalized time of 2.3 gives 0.3, so the start and end checks work in each loop, not just
    // the first.
    return t - std::floor(t);
}

}  // namespace

void BoredBehaviour::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    // Re-entry while bored steps the odd value back to its even rest value, as the end of a loop
    // does.
    if (_isBored) _boredAnimation -= 1;
    _isBored = false;
    _idleTime = 0;
}

void BoredBehaviour::OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int) {
    if (!_isBored) {
        _idleTime += engine::Time::deltaTime();
        if (_numberOfBoredAnimations > 0 && _idleTime > _timeUntilBored && LoopFraction(stateInfo) < 0.02f) {
            _isBored = true;
            const int n = engine::Engine::current().random().Range(1, _numberOfBoredAnimations + 1);
            // For n = 2 the target is 3 and the rest value 2. Setting 2 undamped first makes the
            // rise start there, instead of blending through the values of other variations.
            _boredAnimation = 2 * n - 1;
            if (animator) animator->SetFloat("BoredAnimation", static_cast<float>(2 * n - 2));
        }
    } else if (LoopFraction(stateInfo) > 0.98f) {
        _boredAnimation -= 1;
        _isBored = false;
        _idleTime = 0;
    }
    if (animator)
        animator->SetFloat("BoredAnimation", static_cast<float>(_boredAnimation), kDampSeconds,
                           engine::Time::deltaTime());
}

}  // namespace game
