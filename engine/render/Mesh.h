#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Vertex data shared by the filters and renderers that use it. Per-vertex arrays other
// than the positions are either empty or as long as the positions; writes that break that,
// or triangles that index past the vertices, are refused with an error, as the original
// engine refuses them. Writes copy into the existing storage, so a mesh rebuilt every frame
// with steady sizes allocates nothing.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh") { return std::make_shared<Mesh>(std::move(name)); }

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Color32>& colors32() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    bool SetVertices(std::span<const Vector3> vertices);
    bool SetNormals(std::span<const Vector3> normals);
    bool SetTangents(std::span<const Vector4> tangents);
    bool SetColors(std::span<const Color32> colors);
    bool SetUVs(std::span<const Vector2> uv);
    // Recomputes the bounds unless told not to, as assigning triangles does.
    bool SetTriangles(std::span<const int> triangles, bool calculateBounds = true);

    // Piecewise rewrites of a mesh whose size stays (a ring of quads laid one at a time):
    // overwrite vertices [first, first + n) of every channel given (each span empty or n
    // long; the mesh must already hold those vertices and that channel), or triangle indices
    // [first, first + n), checked against the vertex count. False, with the mesh unchanged and
    // an error logged, when a range does not fit.
    bool SetVertexRange(int first, std::span<const Vector3> vertices, std::span<const Vector3> normals,
                        std::span<const Vector4> tangents, std::span<const Color32> colors,
                        std::span<const Vector2> uv);
    bool SetTriangleRange(int first, std::span<const int> triangles);

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; ++version_; }
    void RecalculateBounds();
    void RecalculateNormals();
    // A hint that the mesh is rewritten often; recorded only.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    void Clear(bool keepVertexLayout = true);

    // Bumped on every change.
    std::uint64_t version() const { return version_; }

private:
    template <class T>
    bool SetChannel(std::vector<T>& channel, std::span<const T> data, const char* what);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
    bool dynamic_ = false;
    std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
