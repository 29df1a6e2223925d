/*
 * A sphere collider held as a centre and a radius in local space, where worldRadius and
 * worldCenter give the scaled, placed sphere.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    // Same value as center(), reachable by code that holds only a Collider.
    Vector3 localCenter() const override { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    Vector3 ClosestPoint(const Vector3& position) const override;
    bool ContainsPoint(const Vector3& position) const override;
    // The radius times the largest axis of the lossy scale.
    float worldRadius() const;
    Vector3 worldCenter() const;

protected:
    Bounds ShapeBounds() const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

}  // namespace engine
