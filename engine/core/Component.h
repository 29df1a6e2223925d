#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Hooks.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Engine;

// A part of a game object. Every hook is optional; the engine calls only the ones a class
// overrides (see Hook). Lifecycle, in the order the engine guarantees:
//   Awake       once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable    each time the component becomes enabled on an active object
//   Start       once, before the first FixedUpdate/Update after the first OnEnable
//   FixedUpdate each fixed step (0.02 s of scaled time), before the physics step
//   Update      each frame
//   LateUpdate  each frame, after Update and the routines
//   OnDisable   when disabled, deactivated (itself or a parent) or destroyed
//   OnDestroy   once, when destroyed at the end of a frame, if it was ever awoken
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    std::string name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Colliders, renderers and audio sources have the switch too, so it lives here.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // "ObjectName (TypeName)", the engine's text form of a component.
    std::string ToString() const;
    std::string typeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    std::uint32_t hookMask() const { return hookMask_; }
    std::uint64_t sequence() const { return sequence_; }
    bool awakened() const { return awakened_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }
    // OnDestroy delivered; the component is deleted with its object or at once.
    bool destroyed() const { return destroyed_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;

    GameObject* gameObject_ = nullptr;
    std::uint64_t sequence_ = 0;
    std::uint32_t hookMask_ = 0;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;  // OnDestroy delivered
    std::uint32_t routineCount_ = 0;  // routines and tasks the scheduler runs for it
};

template <class T>
constexpr std::uint32_t HookMaskOf() {
    std::uint32_t m = 0;
#define CITYDRIVE_HOOK(fn, sig, bit) \
    if constexpr (!std::is_same_v<decltype(&T::fn), sig>) m |= bit;
    CITYDRIVE_HOOK(Update, void (Component::*)(), Hook_Update)
    CITYDRIVE_HOOK(FixedUpdate, void (Component::*)(), Hook_FixedUpdate)
    CITYDRIVE_HOOK(LateUpdate, void (Component::*)(), Hook_LateUpdate)
    CITYDRIVE_HOOK(OnTriggerEnter, void (Component::*)(Collider*), Hook_TriggerEnter)
    CITYDRIVE_HOOK(OnTriggerStay, void (Component::*)(Collider*), Hook_TriggerStay)
    CITYDRIVE_HOOK(OnTriggerExit, void (Component::*)(Collider*), Hook_TriggerExit)
    CITYDRIVE_HOOK(OnCollisionEnter, void (Component::*)(const Collision&), Hook_CollisionEnter)
    CITYDRIVE_HOOK(OnCollisionStay, void (Component::*)(const Collision&), Hook_CollisionStay)
    CITYDRIVE_HOOK(OnCollisionExit, void (Component::*)(const Collision&), Hook_CollisionExit)
    CITYDRIVE_HOOK(OnApplicationPause, void (Component::*)(bool), Hook_ApplicationPause)
    CITYDRIVE_HOOK(OnApplicationQuit, void (Component::*)(), Hook_ApplicationQuit)
    CITYDRIVE_HOOK(OnAnimatorIK, void (Component::*)(int), Hook_AnimatorIK)
#undef CITYDRIVE_HOOK
    return m;
}

}  // namespace engine
