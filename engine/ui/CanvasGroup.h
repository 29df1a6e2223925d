#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and locks a UI subtree together. Only enabled groups count; a group that ignores
// its parents ends the climb up the hierarchy.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over the enabled groups from `go` upwards.
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);
    static float AlphaAt(const GameObject* go);

private:
    float alpha_ = 1;
};

}  // namespace engine
