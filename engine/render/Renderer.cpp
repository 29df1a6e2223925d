/*
 * Works out a renderer's world box and visibility, and manages its material slots. A box set
 * explicitly wins over ComputeBounds, which subclasses override, and isVisible tests the result
 * against the active camera. Each material slot has a flag in instanced_ telling whether this
 * renderer already owns its copy, so the two vectors must keep the same length.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"

namespace engine {

Bounds TransformBounds(const Transform* transform, const Bounds& local) {
    const Vector3 lo = local.min(), hi = local.max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 takes hi.x, lo.y and hi.z. All eight are needed
        // because rotation can make any of them the extreme one.
        Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Vector3 world = transform->TransformPoint(corner);
        // The first corner seeds the box, so the result never includes a default box's own
        // position.
        if (i == 0)
            out = Bounds(world, Vector3::zero());
        else
            out.Encapsulate(world);
    }
    return out;
}

Bounds Renderer::bounds() const { return bounds_ ? *bounds_ : ComputeBounds(); }

Bounds Renderer::ComputeBounds() const { return Bounds(transform()->position(), Vector3::zero()); }

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    auto* state = Engine::current().FindService<RenderState>();
    Camera* camera = state ? state->activeCamera() : nullptr;
    return camera && camera->IsVisible(bounds(), gameObject()->layer());
}

// Replaces only slot 0; further slots keep their materials and flags.
void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        instanced_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

// Copies a shared material once, then flags the slot so later reads return the same copy. Null
// slots stay null and unflagged.
void Renderer::Instantiate(std::size_t index) {
    if (instanced_[index] || !materials_[index]) return;
    auto copy = std::make_shared<Material>(*materials_[index]);
    copy->name += " (Instance)";
    materials_[index] = std::move(copy);
    instanced_[index] = true;
}

MaterialPtr Renderer::material() {
    if (materials_.empty()) return nullptr;
    Instantiate(0);
    return materials_[0];
}

void Renderer::SetMaterial(MaterialPtr material) {
    // Must run first: it makes sure slot 0 exists and marks it shared, which the next line
    // reverses.
    SetSharedMaterial(std::move(material));
    instanced_[0] = true;  // assigned as this renderer's own
}

const std::vector<MaterialPtr>& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) Instantiate(i);
    return materials_;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    // Flagged as owned, so materials() hands these back without copying them.
    instanced_.assign(materials_.size(), true);
}

}  // namespace engine
