#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class LightProbeUsage { Off, BlendProbes, UseProxyVolume, CustomProvided };
enum class ReflectionProbeUsage { Off, BlendProbes, BlendProbesAndSkybox, Simple };

// Something that would be drawn. `bounds` is its world box: set by content, else derived
// from what it draws. It is visible while enabled on an active object and its box meets the
// active camera's view (frustum, culling mask and per-layer cull distance).
//
// Materials: the shared ones may be used by many renderers. Reading `material()` gives this
// renderer its own copy on first use ("Name (Instance)"), so changes made through it stay
// local; `sharedMaterial()` changes reach every user.
class Renderer : public Component {
public:
    Bounds bounds() const;
    void SetBounds(const Bounds& worldBounds) { bounds_ = worldBounds; }
    void ResetBounds() { bounds_.reset(); }
    bool hasExplicitBounds() const { return bounds_.has_value(); }
    bool isVisible() const;

    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr material();
    void SetMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& materials();
    void SetMaterials(std::vector<MaterialPtr> materials);

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

protected:
    // The world box when content set none; by default a point at the object's position.
    virtual Bounds ComputeBounds() const;

private:
    void Instantiate(std::size_t index);

    std::optional<Bounds> bounds_;
    std::vector<MaterialPtr> materials_;
    std::vector<bool> instanced_;
};

// The world box of a local box under a transform (its eight corners, re-boxed).
class Transform;
Bounds TransformBounds(const Transform* transform, const Bounds& local);

}  // namespace engine
