#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool true, or trigger set
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,      // float or int below it
    Equals,    // int equal
    NotEqual,  // int different
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A transition from one state (or from any state when `from` is empty) to another.
// It fires once every condition holds and, with an exit time, once the source state's
// normalised time reaches it: an exit time below 1 is checked on every loop as the time
// crosses it. Firing consumes the triggers it tests. `duration` is in seconds with a fixed
// duration, else in units of the source state's length.
struct AnimatorStateTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0;
    bool hasFixedDuration = true;
    float offset = 0;  // normalised start time in the destination
    bool canTransitionToSelf = true;

    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorStateTransition& Duration(float value, bool fixed = true) {
        duration = value;
        hasFixedDuration = fixed;
        return *this;
    }
};

struct AnimatorState {
    using BehaviourFactory = std::function<std::shared_ptr<StateMachineBehaviour>()>;

    std::string name;
    float length = 1;  // seconds of its motion at speed 1
    bool loop = false;
    float speed = 1;
    std::string speedParameter;  // a float that multiplies the speed, if named
    std::string tag;
    std::vector<BehaviourFactory> behaviours;

    template <class T, class... Args>
    AnimatorState& AddBehaviour(Args... args) {
        behaviours.push_back([=]() -> std::shared_ptr<StateMachineBehaviour> { return std::make_shared<T>(args...); });
        return *this;
    }
};

struct AnimatorControllerLayer {
    std::string name;
    std::deque<AnimatorState> states;  // a deque: references stay valid while building
    std::deque<AnimatorStateTransition> transitions;
    std::string defaultState;  // empty: the first state
    float defaultWeight = 1;
    // Whether the IK pass runs for this layer (OnAnimatorIK with its index).
    bool ikPass = true;

    AnimatorState& AddState(std::string stateName, float length = 1, bool loop = false);
    AnimatorStateTransition& AddTransition(std::string from, std::string to);
    AnimatorStateTransition& AddAnyStateTransition(std::string to);
    int StateIndex(std::string_view stateName) const;
    int DefaultStateIndex() const;
};

// What an animator plays: parameters and layers of states and transitions. Build it
// completely before assigning it; animators read it when assigned (or on Rebind).
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller");
    static std::shared_ptr<AnimatorController> Create(std::string name) {
        return std::make_shared<AnimatorController>(std::move(name));
    }

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;  // starts with "Base Layer"

    AnimatorControllerLayer& baseLayer() { return layers.front(); }
    AnimatorControllerLayer& AddLayer(std::string layerName, float weight = 0);
    void AddParameter(std::string paramName, AnimatorControllerParameterType type);
    void AddFloat(std::string paramName, float value = 0);
    void AddInt(std::string paramName, int value = 0);
    void AddBool(std::string paramName, bool value = false);
    void AddTrigger(std::string paramName);
};

}  // namespace engine
