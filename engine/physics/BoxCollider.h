#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Both in the object's local space, scaled by its lossy scale.
    Vector3 center() const { return center_; }
    Vector3 localCenter() const override { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

    Vector3 ClosestPoint(const Vector3& position) const override;
    bool ContainsPoint(const Vector3& position) const override;
    // World half extents along the box's own axes.
    Vector3 worldHalfExtents() const;

protected:
    Bounds ShapeBounds() const override;

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
