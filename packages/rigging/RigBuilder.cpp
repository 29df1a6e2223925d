/*
 * Collects the constraints below a builder once and applies them during the late update. Builders
 * enter and leave the RigSystem's list as they are enabled and disabled, and the system calls
 * Evaluate on them. Evaluate builds the list on first use; later changes to the hierarchy need
 * another Build.
 */
#include "packages/rigging/RigBuilder.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace packages {

namespace {
void Gather(engine::Transform* t, std::vector<engine::Ref<RigConstraint>>& out) {
    for (RigConstraint* c : t->gameObject()->GetComponents<RigConstraint>()) out.emplace_back(c);
    // Depth first, with an object's own constraints ahead of its children's, which gives the
    // hierarchy order.
    for (int i = 0; i < t->childCount(); ++i) Gather(t->GetChild(i), out);
}
}  // namespace

void RigBuilder::Build() {
    constraints_.clear();
    Gather(transform(), constraints_);
    built_ = true;
}

void RigBuilder::Evaluate() {
    if (!built_) Build();
    for (const auto& ref : constraints_) {
        RigConstraint* c = ref.get();
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        const float own = c->weight;
        // Apply reads the constraint's own weight field, so the builder's share is multiplied in
        // for the call: 0.8 under a builder at 0.5 applies as 0.4. Restoring it afterwards keeps
        // the scaling from compounding frame after frame.
        c->weight = own * weight;
        c->Apply();
        c->weight = own;
    }
}

void RigBuilder::OnEnable() {
    auto& list = engine::Engine::current().Service<RigSystem>().builders_;
    std::erase_if(list, [this](const engine::Ref<RigBuilder>& b) { return !b || b.get() == this; });
    list.push_back(this);
}

void RigBuilder::OnDisable() {
    if (auto* system = engine::Engine::current().FindService<RigSystem>())
        std::erase_if(system->builders_,
                      [this](const engine::Ref<RigBuilder>& b) { return !b || b.get() == this; });
}

RigSystem::RigSystem(engine::Engine& engine) : engine_(engine) {
    // Constraints act on the animated pose, so the animation system goes first.
    engine_.Service<engine::AnimationSystem>();
    engine_.AddSystem(this);
}

RigSystem::~RigSystem() {
    engine_.RemoveSystem(this);
}

void RigSystem::OnLateUpdate() {
    // Indexing stays valid if an evaluation enables another builder and the vector reallocates.
    for (std::size_t i = 0; i < builders_.size(); ++i)
        if (RigBuilder* b = builders_[i].get(); b && b->isActiveAndEnabled()) b->Evaluate();
}

}  // namespace packages
