#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of the scene graph: tag, layer, activation, a transform and components.
// Created through the engine (GameObject::Create or the scene and prefab builders) and
// owned by it; deleted at the end of the frame in which it was destroyed.
class GameObject final : public Object {
public:
    // Creates an active object in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Objects still being built (inside a scene or template build) report what their flags
    // say, although they are woken only when the build ends.
    bool activeInHierarchy() const { return woken_ ? activeInHierarchy_ : FlagsActive(); }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    int sceneHandle() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine-wide lookups; only objects active in the hierarchy are found, by the same rule
    // as activeInHierarchy(), so an Awake finds the later objects of its own scene.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, int scene);
    bool FlagsActive() const;
    Component* AttachComponent(std::unique_ptr<Component> component, std::uint32_t hookMask);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when it joins the hierarchy
    bool destroyPending_ = false;
    bool woken_ = false;  // joined the lifecycle (outside a build batch)
    bool reclaim_ = false;  // notified of its destruction; deleted with the next reclaim
    int scene_ = 0;
    std::uint64_t sequence_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // Bumped whenever a component is added, destroyed or removed.
    std::uint64_t componentChanges_ = 0;

    // GetComponent's answers by type (a null answer too), valid while componentChanges_
    // is what it was when they were taken.
    template <class T>
    static constexpr char kLookupKey = 0;
    struct Lookup {
        const void* key = nullptr;
        void* found = nullptr;  // the T* itself, so interface types need no adjustment
    };
    mutable std::array<Lookup, 4> lookups_{};
    mutable std::uint64_t lookupsValidFor_ = 0;
    mutable std::uint8_t nextLookup_ = 0;
};

// ---- templates ----------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), HookMaskOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    // The last few answers are kept until the components change: the same objects are
    // asked for the same types frame after frame, and a failed dynamic_cast is dear.
    const void* key = &kLookupKey<T>;
    if (lookupsValidFor_ != componentChanges_) {
        lookups_ = {};
        lookupsValidFor_ = componentChanges_;
    }
    for (const Lookup& l : lookups_)
        if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if ((found = dynamic_cast<T*>(c.get()))) break;
    }
    lookups_[nextLookup_++ % lookups_.size()] = {key, found};
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // The object's own components are searched even when it is inactive only if asked to,
    // as the original engine does.
    T* found = nullptr;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty() && !found) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if ((found = go->GetComponent<T>())) break;
        Transform* tr = go->transform();
        for (int i = tr->childCount() - 1; i >= 0; --i) stack.push_back(tr->GetChild(i)->gameObject());
    }
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto* t : go->GetComponents<T>()) out.push_back(t);
        Transform* tr = go->transform();
        for (int i = tr->childCount() - 1; i >= 0; --i) stack.push_back(tr->GetChild(i)->gameObject());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
