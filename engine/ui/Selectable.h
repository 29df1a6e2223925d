#pragma once
#include "engine/core/Component.h"

namespace engine {

// Base of the widgets a player operates. A widget takes input only while it is
// interactable itself and every enabled canvas group above it (up to one that ignores its
// parents) is interactable too.
class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const;
    // Active, enabled and interactable: a player could operate it now.
    bool IsOperable() const { return isActiveAndEnabled() && IsInteractable(); }
};

}  // namespace engine
