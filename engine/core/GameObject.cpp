/*
 * Builds game objects around a transform and passes creation, lookups, activation changes and new
 * components on to the current engine. Local state is updated first and the engine told
 * afterwards, so its callbacks see the new state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name, int scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    // Stored directly, bypassing AttachComponent, so the transform is the first component and
    // OnComponentAdded is not called for it here.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::current().CreateGameObject(std::move(name), parent);
}

// Recurses upwards through activeInHierarchy(): under an unwoken parent whose own flag is false,
// the result is false even if activeSelf_ is true.
bool GameObject::FlagsActive() const {
    Transform* parent = transform_->parent();
    return activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) return;
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::current().OnActiveChanged(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, std::uint32_t hookMask) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->hookMask_ = hookMask;
    Engine& engine = Engine::current();
    raw->sequence_ = engine.NextSequence();
    components_.push_back(std::move(component));
    // Must precede OnComponentAdded: the changed count makes GetComponent drop cached answers,
    // including a null for this type.
    ++componentChanges_;
    engine.OnComponentAdded(raw);
    return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return Engine::current().Find(nameOrPath); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::current().FindGameObjectsWithTag(tag);
}

}  // namespace engine
