#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with hemispherical caps along a local axis; `height` includes the caps.
class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    Vector3 localCenter() const override { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

    Vector3 ClosestPoint(const Vector3& position) const override;
    bool ContainsPoint(const Vector3& position) const override;
    float worldRadius() const;
    // Centres of the two cap spheres, in world space.
    void WorldSegment(Vector3& a, Vector3& b) const;

protected:
    Bounds ShapeBounds() const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
