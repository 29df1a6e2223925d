#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

// Plays an AnimatorController: parameters, one state machine per layer, and the IK pass.
// The animation system updates every enabled animator once per frame after LateUpdate:
// requested plays and cross-fades take effect, states advance by delta x speed, fades
// finish, then at most one transition per layer fires; after that the IK pass calls
// OnAnimatorIK(layer) on the object's components for each layer with IK enabled and moves
// the hand, foot and head bones towards their goals. A Play or SetTrigger made during the
// frame is seen by that frame's update; state info reads the new state only after it.
// Disabling the animator (or its object) resets parameters and states, unless
// keepAnimatorStateOnDisable is set.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // A new controller restarts from its default states with its default parameters.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<Avatar>& avatar() const { return avatar_; }
    // The state machine keeps playing; bone lookups follow the new rig.
    void SetAvatar(std::shared_ptr<Avatar> avatar);
    bool isHuman() const { return avatar_ ? avatar_->isHuman : !bonesEmpty(); }

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool applyRootMotion = false;
    bool keepAnimatorStateOnDisable = false;

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // ---- parameters (a missing one is warned about once per name) ----
    void SetFloat(std::string_view name, float value);
    // Moves the parameter towards `value` by one critically damped step of `deltaTime`
    // that would settle in about `dampTime`; the speed is kept per parameter.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition that tests it fires, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(int id, float value);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(params_.size()); }

    // ---- states ----
    // layer -1: the first layer that has the state. normalizedTime -infinity: stay where
    // it is if that state is already playing, else start at 0. An unknown state is warned.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = Mathf::NegativeInfinity);
    // Fades over a duration in units of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Name of the playing state ("" before the first update); for traces and tests.
    std::string currentStateName(int layer = 0) const;
    bool HasState(int layer, int stateHash) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Back to default states and parameters, re-reading the controller.
    void Rebind();
    // One animator update of `deltaTime` seconds; the animation system calls it each frame.
    void Advance(float deltaTime);
    void RunIKPass();

    // ---- bones: from the avatar's bone paths, else from the bones content set ----
    Transform* GetBoneTransform(HumanBodyBones bone);
    void SetBoneTransform(HumanBodyBones bone, Transform* transform);

    // ---- IK goals ----
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal);
    Quaternion GetIKRotation(AvatarIKGoal goal);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    Vector3 GetIKHintPosition(AvatarIKHint hint) const;
    float GetIKHintPositionWeight(AvatarIKHint hint) const;
    void SetLookAtPosition(const Vector3& position);
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    Vector3 lookAtPosition() const { return lookAt_.position; }
    float lookAtWeight() const { return lookAt_.weight; }

    template <class T>
    T* GetBehaviour() const;
    template <class T>
    std::vector<T*> GetBehaviours() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;
    };
    struct StateRuntime {
        int shortNameHash = 0;
        int fullPathHash = 0;
        int tagHash = 0;
        int speedParam = -1;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Playing {
        Playing() = default;
        Playing(int s, double t) : state(s), time(t) {}
        int state = -1;
        double time = 0;  // seconds into the state, speed applied
        bool fresh = false;  // entered in the running update
    };
    struct Request {
        int state = -1;
        bool fade = false;
        double duration = 0;  // seconds
        std::optional<double> startTime;  // seconds; none: keep if already playing
    };
    struct Layer {
        Playing current;
        Playing next;
        bool inTransition = false;
        double fadeElapsed = 0;
        double fadeDuration = 0;
        bool needsEntry = true;
        float weight = 1;
        std::vector<StateRuntime> states;
        std::optional<Request> pending;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        float positionWeight = 0;
        float rotationWeight = 0;
        bool positionSet = false;
        bool rotationSet = false;
    };
    struct IKHint {
        Vector3 position;
        float weight = 0;
    };
    struct LookAt {
        Vector3 position;
        float weight = 0, bodyWeight = 0, headWeight = 1, eyesWeight = 0, clampWeight = 0.5f;
    };

    void Bind();
    void ResetRuntime();
    Param* FindParam(std::string_view name, AnimatorControllerParameterType type, bool warn);
    const Param* FindParam(std::string_view name, AnimatorControllerParameterType type) const;
    Param* FindParam(int hash, AnimatorControllerParameterType type);
    const Param* FindParam(int hash, AnimatorControllerParameterType type) const;
    void WarnOnce(const std::string& what) const;
    const AnimatorState* StateData(int layer, int state) const;
    double StateLength(int layer, int state) const;
    double EffectiveSpeed(int layer, int state) const;
    float Normalized(int layer, const Playing& p) const;
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    void QueueRequest(std::string_view stateName, int layer, bool fade, bool normalizedDuration, float duration,
                      bool normalizedStart, float start);
    void ApplyRequest(int layer, const Request& request);
    void Enter(int layer, Playing& p);
    void Exit(int layer, const Playing& p);
    void StateUpdate(int layer, const Playing& p);
    bool EvaluateTransitions(int layer, float previousNormalized);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void StartTransition(int layer, int to, const AnimatorStateTransition& t);
    void ApplyIK();
    void ApplyDeferredSwap();
    bool bonesEmpty() const;

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<AnimatorController> pendingController_;
    bool controllerPending_ = false;
    bool rebindPending_ = false;
    std::shared_ptr<Avatar> avatar_;
    std::vector<Param> params_;
    std::vector<Layer> layers_;
    bool updating_ = false;
    mutable std::vector<std::string> warned_;

    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    std::array<Ref<Transform>, kHumanBoneCount> avatarBones_{};
    std::array<IKGoal, 4> goals_{};
    std::array<IKHint, 4> hints_{};
    LookAt lookAt_;
    std::vector<Component*> ikScratch_;
};

template <class T>
T* Animator::GetBehaviour() const {
    for (const auto& layer : layers_)
        for (const auto& state : layer.states)
            for (const auto& b : state.behaviours)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Animator::GetBehaviours() const {
    std::vector<T*> out;
    for (const auto& layer : layers_)
        for (const auto& state : layer.states)
            for (const auto& b : state.behaviours)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
}

}  // namespace engine
