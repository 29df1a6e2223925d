/*
 * Computes the layout box from size and pivot, and forwards scale and rotation to the Transform,
 * which holds their values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

Rect RectTransform::rect() const {
    // The pivot lies at the origin: size 100 by 100 with pivot 0.5 puts the minimum corner at
    // (-50, -50).
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Vector3 RectTransform::localScale() const { return transform()->localScale(); }
void RectTransform::SetLocalScale(const Vector3& scale) { transform()->SetLocalScale(scale); }
Quaternion RectTransform::localRotation() const { return transform()->localRotation(); }
void RectTransform::SetLocalRotation(const Quaternion& rotation) { transform()->SetLocalRotation(rotation); }
Vector3 RectTransform::localEulerAngles() const { return transform()->localEulerAngles(); }
void RectTransform::SetLocalEulerAngles(const Vector3& euler) { transform()->SetLocalEulerAngles(euler); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Axis 0 sets the width; any other value sets the height.
    if (axis == 0)
        sizeDelta.x = size;
    else
        sizeDelta.y = size;
}

}  // namespace engine
