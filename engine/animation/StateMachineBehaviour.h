#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Script attached to an animator state. Each animator gets its own instances when a
// controller is assigned. Enter comes when the state starts (at the start of a fade into
// it), Update on each later animator update while it plays, Exit when it is left (at the end
// of a fade out of it).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateIK(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
