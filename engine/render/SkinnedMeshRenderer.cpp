/*
 * Picks the box to transform: localBounds first, then the mesh's bounds, else the base class's
 * point.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::ComputeBounds() const {
    if (localBounds) return TransformBounds(transform(), *localBounds);
    if (sharedMesh) return TransformBounds(transform(), sharedMesh->bounds());
    return Renderer::ComputeBounds();
}

}  // namespace engine
