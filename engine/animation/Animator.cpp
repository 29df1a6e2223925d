/*
 * Plays a controller's states, layer by layer, and blends IK goals onto bones. Bind builds runtime
 * lists of parameters, layers and states in the controller's own order, and the code relies on one
 * index fitting both sides. Play and CrossFade just queue a request on a layer; Advance takes it
 * up, moves state time, tests transitions and calls the state scripts. RunIKPass lets callbacks
 * set goals and then ApplyIK writes them to the bones. Controller swaps and rebinds requested
 * while either pass calls out wait until it ends, because Bind destroys the layers being walked.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

using ParamType = AnimatorControllerParameterType;

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- controller and avatar -----------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    if (updating_) {
        // A state script swapping controllers must not free itself mid-call.
        pendingController_ = std::move(controller);
        // A separate flag is needed because null is a valid request too: it removes the
        // controller.
        controllerPending_ = true;
        return;
    }
    // Setting the controller already in use keeps the running states and parameter values; Rebind
    // is the way to restart them.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Bind();
}

void Animator::SetAvatar(std::shared_ptr<Avatar> avatar) {
    avatar_ = std::move(avatar);
    // The cached bones were found through the old avatar's paths, so they must be looked up again.
    avatarBones_ = {};
}

void Animator::Rebind() {
    if (updating_) {
        rebindPending_ = true;
        return;
    }
    Bind();
}

// Rebuilds everything from the controller, discarding parameter values and state scripts. Without
// a controller both lists stay empty.
void Animator::Bind() {
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        Param param;
        param.name = p.name;
        param.hash = AnimatorStringToHash(p.name);
        param.type = p.type;
        params_.push_back(std::move(param));
    }
    for (const auto& layerData : controller_->layers) {
        Layer layer;
        for (const auto& s : layerData.states) {
            StateRuntime state;
            state.shortNameHash = AnimatorStringToHash(s.name);
            state.fullPathHash = AnimatorStringToHash(layerData.name + "." + s.name);
            state.tagHash = AnimatorStringToHash(s.tag);
            // The speed parameter is resolved to an index here, so EffectiveSpeed needs no name
            // search each frame. Just a Float parameter qualifies.
            if (!s.speedParameter.empty())
                for (std::size_t i = 0; i < params_.size(); ++i)
                    if (params_[i].name == s.speedParameter && params_[i].type == ParamType::Float) state.speedParam = static_cast<int>(i);
            // Factories are called again on every Bind. Empty factories and null results are left
            // out, so the loops that call the scripts need no null test.
            for (const auto& make : s.behaviours)
                if (make)
                    if (auto b = make()) state.behaviours.push_back(std::move(b));
            layer.states.push_back(std::move(state));
        }
        layers_.push_back(std::move(layer));
    }
    ResetRuntime();
}

// Puts values and playback back to the controller's defaults but keeps the layers and their
// scripts. The states being dropped get no OnStateExit. It relies on params_ and layers_ having
// the controller's order and length.
void Animator::ResetRuntime() {
    if (!controller_) return;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const auto& data = controller_->parameters[i];
        Param& p = params_[i];
        p.f = data.defaultFloat;
        p.i = data.defaultInt;
        // Triggers start unset, even if the data carries a default of true.
        p.b = data.type == ParamType::Bool && data.defaultBool;
        p.velocity = 0;
    }
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        layer.current = {};
        layer.next = {};
        layer.inTransition = false;
        layer.fadeElapsed = layer.fadeDuration = 0;
        // The default state is not entered here; the next Advance does that, which leaves time for
        // a Play call to choose another start.
        layer.needsEntry = true;
        layer.pending.reset();
        // The first layer has full weight whatever its data says, and SetLayerWeight refuses to
        // change it.
        layer.weight = i == 0 ? 1.f : controller_->layers[i].defaultWeight;
    }
}

// ---- parameters --------------------------------------------------------------------------------

void Animator::WarnOnce(const std::string& what) const {
    // Remembers each text already logged, so a call repeated every frame with a wrong name warns
    // once per animator.
    for (const auto& w : warned_)
        if (w == what) return;
    warned_.push_back(what);
    Log::Warning(what + " (" + ToString() + ")");
}

// The first parameter with this name decides. If its type does not fit, the search ends with null:
// asking for "Speed" as Int when it is a Float finds nothing.
Animator::Param* Animator::FindParam(std::string_view name, ParamType type, bool warn) {
    for (auto& p : params_) {
        if (p.name != name) continue;
        // Bool setters and getters also reach triggers, as the original engine allows.
        bool compatible = p.type == type || (type == ParamType::Bool && p.type == ParamType::Trigger);
        if (compatible) return &p;
        if (warn) WarnOnce("Parameter type mismatch for '" + std::string(name) + "'");
        return nullptr;
    }
    if (warn) {
        if (!controller_)
            WarnOnce("Animator is not playing a controller");
        else
            WarnOnce("Parameter '" + std::string(name) + "' does not exist.");
    }
    return nullptr;
}

// Reuses the search above with warnings off, so getters stay silent about missing names.
const Animator::Param* Animator::FindParam(std::string_view name, ParamType type) const {
    return const_cast<Animator*>(this)->FindParam(name, type, false);
}

// Type is part of the match here, so a hash that exists with another type is also reported as
// missing. The const version below gives null without a warning.
Animator::Param* Animator::FindParam(int hash, ParamType type) {
    for (auto& p : params_)
        if (p.hash == hash && (p.type == type || (type == ParamType::Bool && p.type == ParamType::Trigger))) return &p;
    WarnOnce("Parameter hash " + std::to_string(hash) + " does not exist.");
    return nullptr;
}

const Animator::Param* Animator::FindParam(int hash, ParamType type) const {
    for (const auto& p : params_)
        if (p.hash == hash && (p.type == type || (type == ParamType::Bool && p.type == ParamType::Trigger))) return &p;
    return nullptr;
}

namespace {
// One step of smoothing towards the target. The velocity is kept in the parameter between calls,
// so the caller has to repeat the call each frame to arrive. A damp time of zero or less jumps
// there at once.
void Damp(float& current, float& velocity, float target, float dampTime, float deltaTime) {
    if (dampTime <= 0) {
        current = target;
        velocity = 0;
        return;
    }
    current = Mathf::SmoothDamp(current, target, velocity, dampTime, Mathf::Infinity, deltaTime);
}
}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, ParamType::Float, true)) {
        p->f = value;
        // Clearing the velocity makes a later damped call start from rest instead of carrying on
        // an old movement.
        p->velocity = 0;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (Param* p = FindParam(name, ParamType::Float, true)) Damp(p->f, p->velocity, value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, ParamType::Float);
    return p ? p->f : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, ParamType::Int, true)) p->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, ParamType::Int);
    return p ? p->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, ParamType::Bool, true)) p->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, ParamType::Bool);
    return p && p->b;
}

// The trigger stays set until a transition that names it fires or ResetTrigger is called. Setting
// it twice before then counts as once.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, ParamType::Trigger, true)) p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, ParamType::Trigger, true)) p->b = false;
}

// The overloads taking an id expect the value AnimatorStringToHash gives for the parameter name,
// since Bind stored that hash.
void Animator::SetFloat(int id, float value) {
    if (Param* p = FindParam(id, ParamType::Float)) {
        p->f = value;
        p->velocity = 0;
    }
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (Param* p = FindParam(id, ParamType::Float)) Damp(p->f, p->velocity, value, dampTime, deltaTime);
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id, ParamType::Float);
    return p ? p->f : 0.f;
}
void Animator::SetInteger(int id, int value) {
    if (Param* p = FindParam(id, ParamType::Int)) p->i = value;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id, ParamType::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id, ParamType::Bool)) p->b = value;
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id, ParamType::Bool);
    return p && p->b;
}
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, ParamType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, ParamType::Trigger)) p->b = false;
}

// Compares names and ignores types. It lets a caller tell a missing parameter from one that really
// holds 0 or false, as the getters return the same for both.
bool Animator::HasParameter(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return true;
    return false;
}

// ---- states ------------------------------------------------------------------------------------

const AnimatorState* Animator::StateData(int layer, int state) const {
    // Both indices are checked, so -1, which stands for no state, gives null instead of reading
    // out of range.
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return nullptr;
    const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(state)];
}

// The result is above zero in every case, which lets Normalized divide by it.
double Animator::StateLength(int layer, int state) const {
    const AnimatorState* s = StateData(layer, state);
    // A state without motion lasts one second, so its normalised time still advances.
    return s && s->length > 0 ? s->length : 1.0;
}

double Animator::EffectiveSpeed(int layer, int state) const {
    const AnimatorState* s = StateData(layer, state);
    if (!s) return 0;
    // The factors multiply: state speed 2, animator speed 0.5 and a parameter of 3 give 3. A zero
    // parameter freezes the state, and a negative product runs its time backwards.
    double v = static_cast<double>(s->speed) * speed;
    int param = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].speedParam;
    if (param >= 0) v *= params_[static_cast<std::size_t>(param)].f;
    return v;
}

float Animator::Normalized(int layer, const Playing& p) const {
    if (p.state < 0) return 0;
    // The result is not wrapped at 1: 5 s into a 2 s state gives 2.5, meaning two full loops and a
    // half.
    return static_cast<float>(p.time / StateLength(layer, p.state));
}

// Returns a snapshot that does not follow later changes. Without a state the default-made info
// comes back.
AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateData(layer, p.state);
    if (!s) return info;
    const StateRuntime& rt = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    info.shortNameHash = rt.shortNameHash;
    info.fullPathHash = rt.fullPathHash;
    info.tagHash = rt.tagHash;
    info.normalizedTime = Normalized(layer, p);
    info.length = static_cast<float>(StateLength(layer, p.state));
    // The state's own speed and the parameter's factor are reported separately, and the
    // animator-wide speed is in neither.
    info.speed = s->speed;
    info.speedMultiplier = rt.speedParam >= 0 ? params_[static_cast<std::size_t>(rt.speedParam)].f : 1.f;
    info.loop = s->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // `next` keeps its last value after a fade has ended, so inTransition must be tested before it
    // is reported.
    if (layer < 0 || layer >= layerCount() || !layers_[static_cast<std::size_t>(layer)].inTransition) return {};
    return Info(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].inTransition;
}

std::string Animator::currentStateName(int layer) const {
    // During a fade this is still the source state, as the target becomes current when the fade
    // ends.
    const Layer* l = layer >= 0 && layer < layerCount() ? &layers_[static_cast<std::size_t>(layer)] : nullptr;
    const AnimatorState* s = l ? StateData(layer, l->current.state) : nullptr;
    return s ? s->name : std::string();
}

bool Animator::HasState(int layer, int stateHash) const {
    if (layer < 0 || layer >= layerCount()) return false;
    // Accepts the hash of either the bare name or "Layer.State".
    for (const auto& s : layers_[static_cast<std::size_t>(layer)].states)
        if (s.shortNameHash == stateHash || s.fullPathHash == stateHash) return true;
    return false;
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!controller_) return -1;
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[static_cast<std::size_t>(i)].name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < layerCount()) layers_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Resolves the state name now but leaves the change to the next Advance. A layer holds one pending
// request, so of two calls before that update the later one wins. A negative layer searches all
// layers and takes the first that has the state.
void Animator::QueueRequest(std::string_view stateName, int layer, bool fade, bool normalizedDuration, float duration,
                            bool normalizedStart, float start) {
    if (!controller_) {
        WarnOnce("Animator is not playing a controller");
        return;
    }
    int foundLayer = -1, foundState = -1;
    for (int l = 0; l < layerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        const auto& layerData = controller_->layers[static_cast<std::size_t>(l)];
        int s = layerData.StateIndex(stateName);
        if (s < 0) {
            // "Layer.State" names a state in that layer.
            std::string prefix = layerData.name + ".";
            // With a layer called "Base", the name "Base.Run" has the prefix "Base." cut off and
            // "Run" is looked up. The size test rules out an empty state name.
            if (stateName.size() > prefix.size() && stateName.substr(0, prefix.size()) == prefix)
                s = layerData.StateIndex(stateName.substr(prefix.size()));
        }
        if (s >= 0) {
            foundLayer = l;
            foundState = s;
            break;
        }
    }
    // Nothing is queued in this case, and a request queued earlier stays in place.
    if (foundState < 0) {
        Log::Warning("Animator.GotoState: State could not be found: " + std::string(stateName) + " (" + ToString() + ")");
        return;
    }
    Request r;
    r.state = foundState;
    // A fade without a positive duration is handled as an immediate switch.
    r.fade = fade && duration > 0;
    if (r.fade) {
        const Layer& l = layers_[static_cast<std::size_t>(foundLayer)];
        // A normalised duration is a share of the state being left: 0.25 with a 2 s current state
        // means 0.5 s. If nothing plays yet, the target's length is used.
        int from = l.current.state >= 0 ? l.current.state : foundState;
        r.duration = normalizedDuration ? duration * StateLength(foundLayer, from) : duration;
    }
    // A start that is not finite means "not given" and leaves startTime empty, which ApplyRequest
    // treats differently from 0.
    if (std::isfinite(start)) r.startTime = normalizedStart ? start * StateLength(foundLayer, foundState) : start;
    layers_[static_cast<std::size_t>(foundLayer)].pending = r;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    QueueRequest(stateName, layer, false, true, 0, true, normalizedTime);
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    QueueRequest(stateName, layer, false, false, 0, false, fixedTime);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    // The offset becomes 0 when it is not finite, so the start counts as given. A zero-length
    // cross-fade to the running state therefore restarts it, where Play without a finite time
    // would let it run on.
    QueueRequest(stateName, layer, true, true, normalizedTransitionDuration, true,
                 std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.f);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer, float fixedTimeOffset) {
    QueueRequest(stateName, layer, true, false, fixedTransitionDuration, false, fixedTimeOffset);
}

// ---- the update ----------------------------------------------------------------------------------

void Animator::Enter(int layer, Playing& p) {
    // Marks the state as entered in this update, so Advance holds back its first OnStateUpdate.
    p.fresh = true;
    auto& behaviours = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)].behaviours;
    if (behaviours.empty()) return;
    // The info is taken once before the loop, so every script of the state sees the same values.
    AnimatorStateInfo info = Info(layer, p);
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        // The local shared_ptr keeps the script alive for the whole call, whatever the script does
        // to the animator.
        std::shared_ptr<StateMachineBehaviour> b = behaviours[i];
        b->OnStateEnter(this, info, layer);
    }
}

void Animator::Exit(int layer, const Playing& p) {
    auto& behaviours = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)].behaviours;
    if (behaviours.empty()) return;
    AnimatorStateInfo info = Info(layer, p);
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        std::shared_ptr<StateMachineBehaviour> b = behaviours[i];
        b->OnStateExit(this, info, layer);
    }
}

void Animator::StateUpdate(int layer, const Playing& p) {
    auto& behaviours = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)].behaviours;
    if (behaviours.empty()) return;
    AnimatorStateInfo info = Info(layer, p);
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        std::shared_ptr<StateMachineBehaviour> b = behaviours[i];
        b->OnStateUpdate(this, info, layer);
    }
}

void Animator::ApplyRequest(int layer, const Request& r) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (!r.fade) {
        // Asking for the state already playing, with no start time, does nothing. Code can call
        // Play every frame without restarting the state.
        if (r.state == l.current.state && !r.startTime && !l.inTransition) return;
        // Without a given start, a new state begins at 0. The current state keeps its time, which
        // matters when this request cancels a fade away from it.
        double start = r.startTime ? *r.startTime : (r.state == l.current.state ? l.current.time : 0.0);
        // Both sides of a fade have had OnStateEnter, so both must get OnStateExit, the target
        // first.
        if (l.inTransition) {
            l.inTransition = false;
            Exit(layer, l.next);
        }
        if (l.current.state >= 0) Exit(layer, l.current);
        l.current = {r.state, start};
        Enter(layer, l.current);
        return;
    }
    if (l.inTransition) {
        // A new fade cuts the running one short: its target becomes the source.
        Exit(layer, l.current);
        l.current = l.next;
        l.inTransition = false;
    }
    // With nothing playing there is no source to fade from, so the target is entered at once.
    if (l.current.state < 0) {
        l.current = {r.state, r.startTime.value_or(0.0)};
        Enter(layer, l.current);
        return;
    }
    // The target is entered now and runs beside the current state, which gets its OnStateExit when
    // the fade completes in Advance.
    l.next = {r.state, r.startTime.value_or(0.0)};
    l.inTransition = true;
    l.fadeElapsed = 0;
    l.fadeDuration = r.duration;
    Enter(layer, l.next);
}

// All conditions must hold, and an empty list holds. A condition on an unknown parameter fails, so
// that transition cannot fire.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        const Param* p = nullptr;
        for (const auto& candidate : params_)
            if (candidate.name == c.parameter) p = &candidate;
        if (!p) return false;
        const bool isFloat = p->type == ParamType::Float;
        // Greater, Less, Equals and NotEqual compare this number, exactly even for floats; If and
        // IfNot read the flag that bools and triggers share.
        const float number = isFloat ? p->f : static_cast<float>(p->i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p->b; break;
            case AnimatorConditionMode::IfNot: ok = !p->b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = number == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = number != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears the triggers this transition names and leaves others set for later transitions. It runs
// before StartTransition, so a trigger set again by an OnStateEnter script is not lost.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions)
        for (auto& p : params_)
            if (p.name == c.parameter && p.type == ParamType::Trigger) p.b = false;
}

namespace {
// Frame deltas are floats: forty steps of 0.02 s land a hair short of 0.8 s.
constexpr float kNormalizedSlack = 1e-5f;
// Measured in seconds, while the slack above is a share of a state's length.
constexpr double kFadeSlack = 1e-6;

// Whether an exit time was reached this update. Below 1 on a looping state it recurs every
// loop, so it is reached when the time crosses k + exitTime; otherwise once passed it stays.
bool ExitTimeReached(float previous, float now, float exitTime, bool loop) {
    // Both times are shifted by the same slack, so the crossing moves slightly earlier but is
    // still counted once.
    now += kNormalizedSlack;
    previous += kNormalizedSlack;
    if (!loop || exitTime >= 1) return now >= exitTime;
    // Finds the last loop whose exit point has been reached. With exitTime 0.75, going from 1.70
    // to 1.80 gives k = 1, and 1.75 lies after 1.70, so it fires. From 1.80 to 1.90 k is still 1,
    // but 1.75 is already past. At 0.5 in the first loop k is -1 and nothing has been reached.
    float k = std::floor(now - exitTime);
    return k >= 0 && k + exitTime > previous;
}
}  // namespace

void Animator::StartTransition(int layer, int to, const AnimatorStateTransition& t) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // Unless it is fixed, the duration is a share of the source state: 0.25 of a 2 s state fades
    // for 0.5 s. The offset below is a share of the target state instead.
    double duration = t.hasFixedDuration ? t.duration : t.duration * StateLength(layer, l.current.state);
    Playing target{to, t.offset * StateLength(layer, to)};
    // With no duration the switch happens within this update, and OnStateExit of the old state
    // runs before OnStateEnter of the new one.
    if (duration <= 0) {
        Exit(layer, l.current);
        l.current = target;
        Enter(layer, l.current);
        return;
    }
    l.next = target;
    l.inTransition = true;
    l.fadeElapsed = 0;
    l.fadeDuration = duration;
    Enter(layer, l.next);
}

// Starts at most one transition per update. Advance calls it when no fade is running, so
// transitions do not interrupt each other; a queued request can.
bool Animator::EvaluateTransitions(int layer, float previousNormalized) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (l.current.state < 0) return false;
    const auto& layerData = controller_->layers[static_cast<std::size_t>(layer)];
    const AnimatorState* current = StateData(layer, l.current.state);
    const float now = Normalized(layer, l.current);
    // The first pass takes transitions with an empty `from`, which apply in any state, and the
    // second those of the current state. Any-state transitions thus win, and within a pass the
    // list order decides.
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyState = pass == 0;
        for (const auto& t : layerData.transitions) {
            if (anyState != t.from.empty()) continue;
            if (!anyState && t.from != current->name) continue;
            int to = layerData.StateIndex(t.to);
            if (to < 0) continue;
            // Without this test an any-state transition whose conditions stay true would restart
            // its own target again and again.
            if (anyState && to == l.current.state && !t.canTransitionToSelf) continue;
            // With neither conditions nor an exit time there is nothing to wait for, so such a
            // transition is ignored instead of firing at once.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            // Triggers are consumed after all tests have passed, so one set early stays set until
            // the exit time comes round.
            if (t.hasExitTime && !ExitTimeReached(previousNormalized, now, t.exitTime, current->loop)) continue;
            if (!ConditionsHold(t)) continue;
            ConsumeTriggers(t);
            StartTransition(layer, to, t);
            return true;
        }
    }
    return false;
}

// Steps the layers in order. Each one enters its default state if due, applies a queued request,
// advances time, then continues its fade or looks for a transition, and calls OnStateUpdate last.
void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    updating_ = true;
    const double dt = deltaTime;
    for (int li = 0; li < layerCount(); ++li) {
        Layer& l = layers_[static_cast<std::size_t>(li)];
        if (l.needsEntry) {
            l.needsEntry = false;
            // A play requested before the first update starts there instead.
            int def = controller_->layers[static_cast<std::size_t>(li)].DefaultStateIndex();
            if (!l.pending && def >= 0) {
                l.current = {def, 0};
                Enter(li, l.current);
            }
        }
        if (l.pending) {
            // The request is copied and its slot cleared first, so a Play call made by a script
            // during the switch is queued for the next update instead of being wiped.
            Request r = *l.pending;
            l.pending.reset();
            ApplyRequest(li, r);
        }
        // A layer with no default state and no request so far has nothing to play.
        if (l.current.state < 0) continue;

        // Taken before time moves on, so the exit-time test sees the exact span covered by this
        // update.
        const float previous = Normalized(li, l.current);
        l.current.time += dt * EffectiveSpeed(li, l.current.state);
        if (l.inTransition) {
            l.next.time += dt * EffectiveSpeed(li, l.next.state);
            // Fades follow the animator's speed but not the speeds of the states: at speed 2 a 0.5
            // s fade takes 0.25 s.
            l.fadeElapsed += dt * speed;
            // The target becomes current with the time it has gathered. It had its OnStateEnter
            // when the fade began, so just the source's exit is called. Transitions out of it are
            // first tested in the next update.
            if (l.fadeElapsed + kFadeSlack >= l.fadeDuration) {
                Exit(li, l.current);
                l.current = l.next;
                l.inTransition = false;
            }
        } else {
            EvaluateTransitions(li, previous);
        }
        // A state entered in this update gets its first OnStateUpdate in the next one.
        if (!l.current.fresh) StateUpdate(li, l.current);
        if (l.inTransition && !l.next.fresh) StateUpdate(li, l.next);
        // Cleared after the updates, so the states entered above take part from the next call on.
        l.current.fresh = l.next.fresh = false;
    }
    updating_ = false;
    // Must come after updating_ is cleared, or the swap would be deferred once more.
    ApplyDeferredSwap();
}

void Animator::ApplyDeferredSwap() {
    if (controllerPending_) {
        controllerPending_ = false;
        // A controller swap takes precedence over a rebind requested in the same pass, so the
        // rebind is dropped.
        rebindPending_ = false;
        SetRuntimeAnimatorController(std::move(pendingController_));
    } else if (rebindPending_) {
        rebindPending_ = false;
        Bind();
    }
}

// ---- IK ----------------------------------------------------------------------------------------

namespace {
// The order must follow the values of AvatarIKGoal, because the same index selects the goal and
// its bone.
constexpr HumanBodyBones kGoalBones[4] = {HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot, HumanBodyBones::LeftHand,
                                          HumanBodyBones::RightHand};
// The mask keeps the index within the four slots: a value of 5 would land in slot 1.
std::size_t Index(AvatarIKGoal g) { return static_cast<std::size_t>(g) & 3u; }
std::size_t Index(AvatarIKHint h) { return static_cast<std::size_t>(h) & 3u; }
}  // namespace

// On each layer with an IK pass, the current state's scripts run first and the components after
// them. Goals are applied once after all layers, so a later write to a goal replaces an earlier
// one. The pass does not reset goals, so a callback must set a weight back to 0 to release a limb.
void Animator::RunIKPass() {
    if (!controller_ || !gameObject()) return;
    updating_ = true;
    for (int li = 0; li < layerCount(); ++li) {
        if (!controller_->layers[static_cast<std::size_t>(li)].ikPass) continue;
        Layer& l = layers_[static_cast<std::size_t>(li)];
        if (l.current.state >= 0) {
            auto& behaviours = l.states[static_cast<std::size_t>(l.current.state)].behaviours;
            if (!behaviours.empty()) {
                AnimatorStateInfo info = Info(li, l.current);
                for (std::size_t i = 0; i < behaviours.size(); ++i) {
                    std::shared_ptr<StateMachineBehaviour> b = behaviours[i];
                    b->OnStateIK(this, info, li);
                }
            }
        }
        // Components added by a callback get the next layer or frame.
        ikScratch_.clear();
        // Collected before any call, so a callback that adds components does not disturb the walk
        // over the component list.
        for (const auto& c : gameObject()->components())
            if ((c->hookMask() & Hook_AnimatorIK) && c->isActiveAndEnabled() && !c->destroyPending()) ikScratch_.push_back(c.get());
        for (std::size_t i = 0; i < ikScratch_.size(); ++i) ikScratch_[i]->OnAnimatorIK(li);
    }
    updating_ = false;
    ApplyIK();
    ApplyDeferredSwap();
}

void Animator::ApplyIK() {
    for (std::size_t g = 0; g < 4; ++g) {
        const IKGoal& goal = goals_[g];
        // Goals without weight are skipped before the bone lookup.
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Transform* bone = GetBoneTransform(kGoalBones[g]);
        if (!bone) continue;
        // The weight blends from the bone's present position to the goal: with the bone at x = 0,
        // the goal at x = 2 and weight 0.5, it ends at x = 1.
        if (goal.positionWeight > 0) bone->SetPosition(Vector3::Lerp(bone->position(), goal.position, goal.positionWeight));
        if (goal.rotationWeight > 0) bone->SetRotation(Quaternion::Slerp(bone->rotation(), goal.rotation, goal.rotationWeight));
    }
    // The two weights multiply, so 0.5 overall and 0.8 for the head turn it 0.4 of the way.
    float headWeight = lookAt_.weight * lookAt_.headWeight;
    if (headWeight > 0) {
        if (Transform* head = GetBoneTransform(HumanBodyBones::Head)) {
            Vector3 dir = lookAt_.position - head->position();
            // Within about 0.00001 units of the target there is no usable direction, so the head
            // keeps its rotation.
            if (dir.sqrMagnitude() > 1e-10f)
                head->SetRotation(Quaternion::Slerp(head->rotation(), Quaternion::LookRotation(dir), headWeight));
        }
    }
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    goals_[Index(goal)].position = position;
    // Lets GetIKPosition tell a goal that was set, even to the origin, from one that was not.
    goals_[Index(goal)].positionSet = true;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    goals_[Index(goal)].rotation = rotation;
    goals_[Index(goal)].rotationSet = true;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { goals_[Index(goal)].positionWeight = Mathf::Clamp01(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { goals_[Index(goal)].rotationWeight = Mathf::Clamp01(weight); }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].rotationWeight; }

// Until a goal has been set, this reports where the bone is, or the animator's own position if
// there is no bone, so a callback can start from the present pose.
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) {
    const IKGoal& g = goals_[Index(goal)];
    if (g.positionSet) return g.position;
    Transform* bone = GetBoneTransform(kGoalBones[Index(goal)]);
    return bone ? bone->position() : transform()->position();
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) {
    const IKGoal& g = goals_[Index(goal)];
    if (g.rotationSet) return g.rotation;
    Transform* bone = GetBoneTransform(kGoalBones[Index(goal)]);
    return bone ? bone->rotation() : transform()->rotation();
}

void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) { hints_[Index(hint)].position = position; }
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) { hints_[Index(hint)].weight = Mathf::Clamp01(weight); }
Vector3 Animator::GetIKHintPosition(AvatarIKHint hint) const { return hints_[Index(hint)].position; }
float Animator::GetIKHintPositionWeight(AvatarIKHint hint) const { return hints_[Index(hint)].weight; }

void Animator::SetLookAtPosition(const Vector3& position) { lookAt_.position = position; }

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    // Each weight is limited to 0..1, so their product in ApplyIK stays in that range too.
    lookAt_.weight = Mathf::Clamp01(weight);
    lookAt_.bodyWeight = Mathf::Clamp01(bodyWeight);
    lookAt_.headWeight = Mathf::Clamp01(headWeight);
    lookAt_.eyesWeight = Mathf::Clamp01(eyesWeight);
    lookAt_.clampWeight = Mathf::Clamp01(clampWeight);
}

// ---- bones -------------------------------------------------------------------------------------

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
    int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    auto index = static_cast<std::size_t>(i);
    if (avatar_) {
        // An avatar that is not human yields no bones at all, not even those assigned with
        // SetBoneTransform.
        if (!avatar_->isHuman) return nullptr;
        const std::string& path = avatar_->bonePaths[index];
        if (!path.empty()) {
            // The path is searched below this animator's transform once and then cached. If the
            // cached reference gives null, the search is repeated.
            if (Transform* cached = avatarBones_[index].get()) return cached;
            Transform* found = transform()->Find(path);
            avatarBones_[index] = found;
            return found;
        }
    }
    // Directly assigned bones serve when there is no avatar or when it has no path for this bone.
    return bones_[index].get();
}

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* t) {
    int i = static_cast<int>(bone);
    // A bone value out of range is ignored. With a human avatar, the assigned bone shows up just
    // where the avatar's path is empty.
    if (i >= 0 && i < kHumanBoneCount) bones_[static_cast<std::size_t>(i)] = t;
}

bool Animator::bonesEmpty() const {
    // Looks at directly assigned bones; those an avatar supplies by path do not count.
    for (const auto& b : bones_)
        if (b.rawPointer()) return false;
    return true;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Animator::OnEnable() { Engine::current().Service<AnimationSystem>().Register(this); }

void Animator::OnDisable() {
    // The service is looked up and tested for null, so disabling still works when there is no
    // animation system.
    if (auto* system = Engine::current().FindService<AnimationSystem>()) system->Unregister(this);
    // Unless told to keep them, parameters return to their defaults and the default state is
    // entered again on the first Advance after re-enabling.
    if (!keepAnimatorStateOnDisable) ResetRuntime();
}

}  // namespace engine
