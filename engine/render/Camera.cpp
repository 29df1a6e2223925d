/*
 * Decides whether a world box falls inside the camera's view and converts points between world,
 * viewport and screen space. Both jobs work in camera space, reached by undoing the transform's
 * position and then its rotation; the transform's scale plays no part. The screen conversions wrap
 * the viewport ones, scaling by the pixel size held in ApplicationState. Enabling and disabling
 * keeps the camera's entry in RenderState, which the static lookups read.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/app/ApplicationState.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderState.h"

namespace engine {

float Camera::aspect() const {
    // An aspect that was set wins. Otherwise the ratio is worked out on each call, so it follows a
    // resize, and a screen height of 0 gives 1 instead of a division by zero.
    if (aspect_) return *aspect_;
    auto& app = Engine::current().Service<ApplicationState>();
    return app.screenHeight > 0 ? static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight) : 1.f;
}

int Camera::pixelWidth() const { return Engine::current().Service<ApplicationState>().screenWidth; }
int Camera::pixelHeight() const { return Engine::current().Service<ApplicationState>().screenHeight; }

bool Camera::IsVisible(const Bounds& b, int layer) const {
    // Must come first: the layer is used below as a shift count and as an index into the 32 cull
    // distances.
    if (layer < 0 || layer > 31) return false;
    if (((static_cast<unsigned>(cullingMask) >> layer) & 1u) == 0) return false;
    const Vector3 camPos = transform()->position();
    const Quaternion toView = Quaternion::Inverse(transform()->rotation());
    const Vector3 lo = b.min(), hi = b.max();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the high x, y and z, so i = 5 gives (hi.x, lo.y, hi.z).
        Vector3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        corners[i] = toView * (c - camPos);
    }

    float cull = layerCullDistances[static_cast<std::size_t>(layer)];
    // A layer distance can only shorten the view: with a far plane of 1000, a distance of 200
    // gives 200 and one of 5000 still gives 1000.
    float far = cull > 0 ? Mathf::Min(cull, farClipPlane) : farClipPlane;
    // Measures to the nearest point of the box, so a large object stays until all of it is out of
    // reach. Boxes that pass still face the planar test against the same distance.
    if (cull > 0 && layerCullSpherical && Vector3::Distance(b.ClosestPoint(camPos), camPos) > cull) return false;

    const float a = aspect();
    const float tanV = orthographic ? 0.f : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanH = tanV * a;
    const float halfH = orthographicSize, halfW = orthographicSize * a;
    // Outside if every corner is beyond one plane of the frustum.
    auto allOutside = [&](auto&& outside) {
        for (const Vector3& c : corners)
            if (!outside(c)) return false;
        return true;
    };
    // A box is rejected only when all eight corners lie beyond the same plane. One that straddles
    // planes near a frustum corner can therefore be kept although none of it shows; the test errs
    // towards drawing.
    if (allOutside([&](const Vector3& c) { return c.z < nearClipPlane; })) return false;
    if (allOutside([&](const Vector3& c) { return c.z > far; })) return false;
    if (orthographic) {
        if (allOutside([&](const Vector3& c) { return c.x > halfW; })) return false;
        if (allOutside([&](const Vector3& c) { return c.x < -halfW; })) return false;
        if (allOutside([&](const Vector3& c) { return c.y > halfH; })) return false;
        if (allOutside([&](const Vector3& c) { return c.y < -halfH; })) return false;
        return true;
    }
    // The side planes open with depth: at a 90 degree field of view tanV is about 1, so at z = 10
    // the top edge lies at y = 10.
    if (allOutside([&](const Vector3& c) { return c.x > c.z * tanH; })) return false;
    if (allOutside([&](const Vector3& c) { return c.x < -c.z * tanH; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y > c.z * tanV; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y < -c.z * tanV; })) return false;
    return true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 v = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    const float a = aspect();
    // The orthographic size is half the view height: with size 5, a point 2.5 above the axis lands
    // at 0.5 + 2.5 / 10 = 0.75.
    if (orthographic) return {0.5f + v.x / (2 * orthographicSize * a), 0.5f + v.y / (2 * orthographicSize), v.z};
    const float tanV = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point level with the camera has no finite projection, so the viewport centre is returned
    // rather than dividing by nearly zero.
    if (std::fabs(v.z) < 1e-6f) return {0.5f, 0.5f, v.z};
    return {0.5f + v.x / (2 * v.z * tanV * a), 0.5f + v.y / (2 * v.z * tanV), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    const float a = aspect();
    Vector3 local;
    if (orthographic) {
        local = {(vp.x - 0.5f) * 2 * orthographicSize * a, (vp.y - 0.5f) * 2 * orthographicSize, vp.z};
    } else {
        const float tanV = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Inverts the projection at depth vp.z. In perspective a depth of 0 collapses every
        // viewport point onto the camera position.
        local = {(vp.x - 0.5f) * 2 * vp.z * tanV * a, (vp.y - 0.5f) * 2 * vp.z * tanV, vp.z};
    }
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // A screen without width or height maps that coordinate to 0, which avoids dividing by zero.
    return ViewportToWorldPoint({w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z});
}

Camera* Camera::main() { return Engine::current().Service<RenderState>().mainCamera(); }

int Camera::allCamerasCount() { return static_cast<int>(Engine::current().Service<RenderState>().cameras().size()); }

void Camera::OnEnable() { Engine::current().Service<RenderState>().Register(this); }

void Camera::OnDisable() {
    // Looks the service up and tests the result, so disabling does nothing when no RenderState is
    // found.
    if (auto* state = Engine::current().FindService<RenderState>()) state->Unregister(this);
}

}  // namespace engine
