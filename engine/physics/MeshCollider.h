#pragma once
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/physics/Collider.h"

namespace engine {

// A convex hull around a point cloud in the object's local space (the game's convex mesh
// colliders). The hull is exact: the collision margin is taken from inside it.
class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);
    // Only convex hulls are simulated; kept for the game's settings.
    bool convex = true;

    // Approximate for points outside: the nearest point of the hull's bounds.
    Vector3 ClosestPoint(const Vector3& position) const override;
    bool ContainsPoint(const Vector3& position) const override;

protected:
    Bounds ShapeBounds() const override;

private:
    const std::vector<Vector4>& LocalPlanes() const;

    std::vector<Vector3> points_;
    // Outward face planes (normal, -offset) of the hull, built on demand.
    mutable std::vector<Vector4> planes_;
    mutable bool planesValid_ = false;
};

}  // namespace engine
