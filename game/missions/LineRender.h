#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace game {

// Keeps a two-point line between two moving transforms.
class LineRender : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    engine::Ref<engine::LineRenderer> lineRenderer;

    void FixedUpdate() override;
};

}  // namespace game
