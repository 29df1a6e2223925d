#pragma once
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view: position and rotation from its transform, looking along +Z. The field of view is
// vertical, in degrees; the aspect follows the screen unless set.
class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    float depth = 0;
    int cullingMask = -1;
    // Per layer: a distance beyond which objects of that layer are culled; 0 keeps the far
    // plane. Spherical distances measure from the camera, planar ones along its view axis.
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};

    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    // Whether a world box of an object on `layer` is inside this view.
    bool IsVisible(const Bounds& worldBounds, int layer) const;

    // Viewport: (0,0) bottom left to (1,1) top right, z the distance along the view axis.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    static int allCamerasCount();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<float> aspect_;
};

}  // namespace engine
