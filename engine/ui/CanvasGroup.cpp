#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

namespace {

// Visits the enabled groups from `go` to the root, stopping after an object whose group
// ignores its parents. `visit` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject* go, F&& visit) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        // Most objects carry no group, which the (remembered) lookup answers cheaply.
        if (!t->gameObject()->GetComponent<CanvasGroup>()) continue;
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->enabled() || group->destroyPending()) continue;
            if (!visit(*group)) return;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool result = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool result = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

float CanvasGroup::AlphaAt(const GameObject* go) {
    float alpha = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

}  // namespace engine
