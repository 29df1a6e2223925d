#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

// The layout box of a UI element, kept beside its Transform. Scale and rotation stay on the
// Transform; the forwarding accessors let UI code read them where it reads the layout.
class RectTransform : public Component {
public:
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};

    // The box in its own space, relative to the pivot. Stretched anchors would add the
    // parent's size; without a layout pass the size is the size delta.
    Rect rect() const;

    Vector3 localScale() const;
    void SetLocalScale(const Vector3& scale);
    Quaternion localRotation() const;
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& euler);
    void SetSizeWithCurrentAnchors(int axis, float size);
};

}  // namespace engine
