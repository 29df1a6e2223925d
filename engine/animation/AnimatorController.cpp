/*
 * Builds up a controller as plain data, with states and transitions held per layer and parameters
 * held by the controller. Each layer, state or transition call appends one element and returns a
 * reference to the stored element, so the caller sets the remaining fields in place. States are
 * linked by name, and names are turned into indices only on lookup.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, float length, bool loop) {
    AnimatorState state;
    state.name = std::move(stateName);
    state.length = length;
    state.loop = loop;
    states.push_back(std::move(state));
    return states.back();
}

// Neither name is looked up here, so a transition can be added before the states it joins.
AnimatorStateTransition& AnimatorControllerLayer::AddTransition(std::string from, std::string to) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }

// With duplicate names the earliest added state wins; -1 means no match.
int AnimatorControllerLayer::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Gives -1 only for a layer without states. With states Idle and Run, a default of "Run" gives 1,
// while an unmatched "Jump" gives -1 from the lookup and falls back to 0.
int AnimatorControllerLayer::DefaultStateIndex() const {
    if (states.empty()) return -1;
    int i = defaultState.empty() ? 0 : StateIndex(defaultState);
    return i < 0 ? 0 : i;
}

AnimatorController::AnimatorController(std::string controllerName) : name(std::move(controllerName)) {
    // baseLayer() takes the front of the deque, which needs this layer to exist. It keeps the
    // default weight of 1, whereas AddLayer uses 0 unless told otherwise.
    AnimatorControllerLayer base;
    base.name = "Base Layer";
    layers.push_back(std::move(base));
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName, float weight) {
    AnimatorControllerLayer layer;
    layer.name = std::move(layerName);
    layer.defaultWeight = weight;
    layers.push_back(std::move(layer));
    return layers.back();
}

void AnimatorController::AddParameter(std::string paramName, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(paramName);
    p.type = type;
    parameters.push_back(std::move(p));
}

void AnimatorController::AddFloat(std::string paramName, float value) {
    AddParameter(std::move(paramName), AnimatorControllerParameterType::Float);
    // The parameter just appended is the last one, so back() must be used before anything else is
    // added.
    parameters.back().defaultFloat = value;
}

void AnimatorController::AddInt(std::string paramName, int value) {
    AddParameter(std::move(paramName), AnimatorControllerParameterType::Int);
    parameters.back().defaultInt = value;
}

void AnimatorController::AddBool(std::string paramName, bool value) {
    AddParameter(std::move(paramName), AnimatorControllerParameterType::Bool);
    parameters.back().defaultBool = value;
}

void AnimatorController::AddTrigger(std::string paramName) {
    AddParameter(std::move(paramName), AnimatorControllerParameterType::Trigger);
}

}  // namespace engine
