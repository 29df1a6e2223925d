#pragma once
#include <optional>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A deformed mesh (characters); its box is its local bounds (or the mesh's) in world space.
class SkinnedMeshRenderer : public Renderer {
public:
    MeshPtr sharedMesh;
    std::optional<Bounds> localBounds;
    bool updateWhenOffscreen = false;

protected:
    Bounds ComputeBounds() const override;
};

}  // namespace engine
