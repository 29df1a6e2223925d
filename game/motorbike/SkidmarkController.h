#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game::Velomark {

// One mark point of a trail: where it lies, its two edge points and how dark it is.
struct SkidMarkSection {
    engine::Vector3 Pos;
    engine::Vector3 Normal;
    engine::Vector4 Tangent;
    engine::Vector3 Posl;
    engine::Vector3 Posr;
    engine::Color32 Colour;
    // The previous section of the same trail; -1 starts a trail.
    int LastIndex = -1;
};

// All skid marks of a ride as one dynamic mesh: a ring of sections, each joined to its
// predecessor by a quad, so the oldest marks are overwritten once the ring wraps. The
// vertices are world positions, which is why the object sits at the origin.
class SkidmarkController : public engine::Behaviour {
public:
    static constexpr int MaxSkidMarks = 2048;
    static constexpr float contact_Offset = 0.02f;
    static constexpr float MinDistance = 0.25f;
    static constexpr float MinDistanceSquare = MinDistance * MinDistance;
    static constexpr float MaxOpacity = 1.0f;

    engine::MaterialPtr SkidmarkMaterial;
    float SkidmarkWidth = 0.5f;

    // Returns the section to pass as lastIndex next time, or -1 when nothing was laid and
    // the trail ends.
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, float opacity,
                    int lastIndex);
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal,
                    engine::Color32 colour, int lastIndex);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // For inspection.
    const SkidMarkSection& section(int index) const {
        return skidmarks[static_cast<std::size_t>(index)];
    }
    int nextIndex() const { return markIndex; }
    const engine::MeshPtr& marks() const { return marksMesh; }

private:
    void Allocate();
    void UpdateSkidmarksMesh(int index);

    int markIndex = 0;
    std::vector<SkidMarkSection> skidmarks;
    engine::MeshPtr marksMesh;
    engine::Ref<engine::MeshRenderer> mr;
    engine::Ref<engine::MeshFilter> mf;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector4> tangents;
    std::vector<engine::Color32> colors;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    bool meshUpdated = false;
    // The marks changed since the mesh was last written, lowest and highest; the mesh takes
    // only that range once it holds the whole ring.
    int changedFrom = MaxSkidMarks;
    int changedTo = -1;
    bool haveSetBounds = false;
    engine::Color32 black{0, 0, 0, 255};
};

}  // namespace game::Velomark
