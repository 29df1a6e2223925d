/*
 * Steps the registered animators once per late update, working on a copy of the list so that
 * callbacks can change the list itself.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) { engine_.AddSystem(this); }

AnimationSystem::~AnimationSystem() { engine_.RemoveSystem(this); }

void AnimationSystem::Register(Animator* animator) {
    for (const auto& e : animators_)
        if (e.animator == animator) return;
    animators_.push_back({animator, animator->id()});
}

void AnimationSystem::Unregister(Animator* animator) {
    std::erase_if(animators_, [animator](const Entry& e) { return e.animator == animator; });
}

void AnimationSystem::OnLateUpdate() {
    const TimeState& time = engine_.time();
    // State scripts and IK callbacks may enable or disable animators.
    scratch_.assign(animators_.begin(), animators_.end());
    for (const Entry& e : scratch_) {
        // The id is tested first because the animator may have been destroyed since the copy was
        // made, leaving the pointer dangling.
        if (!ObjectDb::Alive(e.id) || !e.animator->isActiveAndEnabled()) continue;
        float dt = e.animator->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        e.animator->Advance(dt);
        // Advance runs state scripts, which may have destroyed or disabled this animator, so both
        // tests are repeated.
        if (ObjectDb::Alive(e.id) && e.animator->isActiveAndEnabled()) e.animator->RunIKPass();
    }
}

}  // namespace engine
