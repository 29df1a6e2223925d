/*
 * Stores the points of a line and computes the box that encloses them, widened for the line's
 * thickness.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

// A negative count clears the line; shrinking drops points from the end, and growing keeps the
// existing ones.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition index out of bounds! (" + ToString() + ")");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike the setter, a bad index is not logged here.
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

Bounds LineRenderer::ComputeBounds() const {
    if (positions_.empty()) return Renderer::ComputeBounds();
    Bounds out;
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        Vector3 p = useWorldSpace ? positions_[i] : transform()->TransformPoint(positions_[i]);
        // The first point seeds the box; starting from a default one could pull the origin into
        // it.
        if (i == 0)
            out = Bounds(p, Vector3::zero());
        else
            out.Encapsulate(p);
    }
    // Uses the wider end for the whole line.
    out.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return out;
}

}  // namespace engine
