/*
 * Derives a MeshRenderer's world box from the neighbouring filter's mesh, or from the base class
 * without one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::ComputeBounds() const {
    auto* filter = GetComponent<MeshFilter>();
    // Reads sharedMesh() because mesh() would give the filter its own copy.
    if (!filter || !filter->sharedMesh()) return Renderer::ComputeBounds();
    return TransformBounds(transform(), filter->sharedMesh()->bounds());
}

}  // namespace engine
