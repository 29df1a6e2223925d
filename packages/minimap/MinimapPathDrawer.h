#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace packages {

// The route line on the minimap: a straight segment from `source` (this object when
// unset) to `target`, redrawn every frame; no points while there is no target.
class MinimapPathDrawer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> source;
    // Found on this object, or added, when unset.
    engine::Ref<engine::LineRenderer> line;

    void SetTarget(engine::Transform* newTarget);
    // Drops the target and the drawn points.
    void ClearPath();

    void Awake() override;
    void LateUpdate() override;

private:
    void Redraw();
};

}  // namespace packages
