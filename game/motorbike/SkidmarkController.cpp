/*
 * Lays tire marks into a fixed ring of sections and keeps one mesh in step with them. A trail
 * lives in the index that AddSkidMark returns: the caller passes it back with the next point, and
 * that point is joined to the section it names. Each joined section rewrites its own quad in the
 * CPU arrays and widens the changed range. LateUpdate then sends that range to the mesh once,
 * however many marks the frame laid. The buffers are made by Start or by the first mark, whichever
 * comes first.
 */
#include "game/motorbike/SkidmarkController.h"

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"

namespace game::Velomark {

using engine::Vector3;

void SkidmarkController::Awake() {
    engine::Transform* t = transform();
    if (t->position() != Vector3::zero())
        t->SetPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
}

void SkidmarkController::Start() {
    Allocate();
}

void SkidmarkController::Allocate() {
    // Start may run after marks were already laid; without this check it would wipe them and
    // replace the mesh.
    if (!skidmarks.empty()) return;
    skidmarks.assign(MaxSkidMarks, SkidMarkSection{});
    // Each section owns four vertices and six indices, so the ring holds 8192 vertices and 12288
    // indices. The zeroed indices form triangles of no area, so unused sections draw nothing.
    vertices.assign(MaxSkidMarks * 4, Vector3{});
    normals.assign(MaxSkidMarks * 4, Vector3{});
    tangents.assign(MaxSkidMarks * 4, engine::Vector4{});
    colors.assign(MaxSkidMarks * 4, engine::Color32{});
    uvs.assign(MaxSkidMarks * 4, engine::Vector2{});
    triangles.assign(MaxSkidMarks * 6, 0);

    engine::GameObject* go = gameObject();
    mf = go->GetComponent<engine::MeshFilter>();
    if (!mf) mf = go->AddComponent<engine::MeshFilter>();
    mr = go->GetComponent<engine::MeshRenderer>();
    if (!mr) mr = go->AddComponent<engine::MeshRenderer>();
    marksMesh = engine::Mesh::Create("Skidmarks Mesh");
    marksMesh->MarkDynamic();
    mf->SetMesh(marksMesh);
    mr->shadowCastingMode = engine::ShadowCastingMode::Off;
    mr->receiveShadows = false;
    mr->SetSharedMaterial(SkidmarkMaterial);
    mr->lightProbeUsage = engine::LightProbeUsage::Off;
}

int SkidmarkController::AddSkidMark(const Vector3& pos, const Vector3& normal, float opacity,
                                    int lastIndex) {
    if (opacity > 1)
        opacity = 1;
    else if (opacity < 0)
        return -1;
    // The fraction is cut off: 0.5 gives alpha 127, and 0.003 gives 0, which the other overload
    // treats as no mark and ends the trail.
    engine::Color32 colour = black;
    colour.a = static_cast<std::uint8_t>(opacity * 255);
    return AddSkidMark(pos, normal, colour, lastIndex);
}

int SkidmarkController::AddSkidMark(const Vector3& pos, const Vector3& normal,
                                    engine::Color32 colour, int lastIndex) {
    if (colour.a == 0) return -1;
    // A wheel may skid in the frame its ride began, before this object's Start.
    Allocate();

    // Lifted along the normal so that the quad does not lie in the same plane as the ground.
    const Vector3 p = pos + normal * contact_Offset;
    Vector3 d;
    if (lastIndex != -1) {
        d = p - skidmarks[static_cast<std::size_t>(lastIndex)].Pos;
        const float sq = d.sqrMagnitude();
        // Below 0.25 units (0.0625 squared) the old index goes back, so the trail stays open
        // without using a section. Above 0.625 squared, about 0.79 units, the point starts a new
        // trail instead of stretching a quad over the gap.
        if (sq < MinDistanceSquare) return lastIndex;
        if (sq > MinDistanceSquare * 10) lastIndex = -1;
    }

    SkidMarkSection& current = skidmarks[static_cast<std::size_t>(markIndex)];
    current.Pos = p;
    current.Normal = normal;
    current.Colour = colour;
    current.LastIndex = lastIndex;

    if (lastIndex != -1) {
        SkidMarkSection& last = skidmarks[static_cast<std::size_t>(lastIndex)];
        // The cross product points sideways across the trail, within the surface. Moving along +z
        // on flat ground gives x = (-1, 0, 0), so with a width of 0.5 the left edge lies 0.25
        // towards -x.
        const Vector3 x = Vector3::Cross(d, normal).normalized();
        const Vector3 halfWidth = x * (SkidmarkWidth * 0.5f);
        current.Posl = p + halfWidth;
        current.Posr = p - halfWidth;
        current.Tangent = engine::Vector4(x.x, x.y, x.z, 1);
        if (last.LastIndex == -1) {
            // The trail's first point only now learns its direction. Its edges are laid
            // around its own point, so the first quad spans the gap instead of folding flat.
            last.Tangent = current.Tangent;
            last.Posl = last.Pos + halfWidth;
            last.Posr = last.Pos - halfWidth;
        }
    }

    UpdateSkidmarksMesh(markIndex);
    // Kept before the ring advances, since the caller needs the section just written; after 2047
    // the next one is 0.
    const int laid = markIndex;
    markIndex = (markIndex + 1) % MaxSkidMarks;
    return laid;
}

void SkidmarkController::UpdateSkidmarksMesh(int index) {
    const SkidMarkSection& current = skidmarks[static_cast<std::size_t>(index)];
    // A trail's first section has no predecessor, so there is no quad to build until the second
    // point arrives.
    if (current.LastIndex == -1) return;
    const SkidMarkSection& last = skidmarks[static_cast<std::size_t>(current.LastIndex)];
    const std::size_t v = static_cast<std::size_t>(index) * 4;

    // The predecessor's edges are copied, not shared, so this quad keeps its shape when the
    // predecessor's slot is reused.
    vertices[v + 0] = last.Posl;
    vertices[v + 1] = last.Posr;
    vertices[v + 2] = current.Posl;
    vertices[v + 3] = current.Posr;
    normals[v + 0] = last.Normal;
    normals[v + 1] = last.Normal;
    normals[v + 2] = current.Normal;
    normals[v + 3] = current.Normal;
    tangents[v + 0] = last.Tangent;
    tangents[v + 1] = last.Tangent;
    tangents[v + 2] = current.Tangent;
    tangents[v + 3] = current.Tangent;
    colors[v + 0] = last.Colour;
    colors[v + 1] = last.Colour;
    colors[v + 2] = current.Colour;
    colors[v + 3] = current.Colour;
    uvs[v + 0] = {0, 0};
    uvs[v + 1] = {1, 0};
    uvs[v + 2] = {0, 1};
    uvs[v + 3] = {1, 1};

    // Two triangles share the diagonal between corners 1 and 2. Section 5 writes indices from slot
    // 30 on, starting with 20, 22, 21.
    const int i = index * 4;
    const std::size_t t = static_cast<std::size_t>(index) * 6;
    triangles[t + 0] = i;
    triangles[t + 1] = i + 2;
    triangles[t + 2] = i + 1;
    triangles[t + 3] = i + 2;
    triangles[t + 4] = i + 3;
    triangles[t + 5] = i + 1;
    meshUpdated = true;
    // One span covers all changes, so a frame that lays sections 2047 and 0 uploads the whole
    // ring.
    changedFrom = std::min(changedFrom, index);
    changedTo = std::max(changedTo, index);
}

void SkidmarkController::LateUpdate() {
    if (!meshUpdated || !marksMesh) return;
    meshUpdated = false;
    engine::Mesh& mesh = *marksMesh;
    const int from = changedFrom, to = changedTo;
    changedFrom = MaxSkidMarks;
    changedTo = -1;
    // A range can only be written into a mesh that already has the full vertex count, so the first
    // upload sends everything.
    if (mesh.vertexCount() != static_cast<int>(vertices.size()) || to < from) {
        mesh.SetVertices(vertices);
        mesh.SetNormals(normals);
        mesh.SetTangents(tangents);
        mesh.SetColors(colors);
        mesh.SetUVs(uvs);
        mesh.SetTriangles(triangles, false);
    } else {
        // A wheel lays a mark or two a frame: rewriting the whole ring cost most of a frame.
        const auto v = static_cast<std::size_t>(from) * 4, nv = static_cast<std::size_t>(to - from + 1) * 4;
        const auto t = static_cast<std::size_t>(from) * 6, nt = static_cast<std::size_t>(to - from + 1) * 6;
        mesh.SetVertexRange(from * 4, std::span(vertices).subspan(v, nv), std::span(normals).subspan(v, nv),
                            std::span(tangents).subspan(v, nv), std::span(colors).subspan(v, nv),
                            std::span(uvs).subspan(v, nv));
        mesh.SetTriangleRange(from * 6, std::span(triangles).subspan(t, nt));
    }
    if (!haveSetBounds) {
        // Fixed bounds, set once, spare a recalculation as marks are added and keep distant marks
        // from being culled.
        mesh.SetBounds(engine::Bounds(Vector3::zero(), Vector3(10000, 10000, 10000)));
        haveSetBounds = true;
    }
    if (mf) mf->SetMesh(marksMesh);
}

}  // namespace game::Velomark
