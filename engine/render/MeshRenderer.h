#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter beside it; its box follows the mesh and the transform.
class MeshRenderer : public Renderer {
protected:
    Bounds ComputeBounds() const override;
};

}  // namespace engine
