/*
 * Edits a mesh's vertex channels, triangle indices and bounds while keeping them consistent with
 * one another. Each setter checks its whole input before writing, so a refused call logs an error
 * and leaves the mesh as it was. The checks run against the stored vertices, so positions go in
 * first, then the other channels and the triangles. Every successful change raises version_, which
 * lets a holder of an older number see that the data moved on.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

// An empty span passes the size check and clears the channel, which is how a mesh drops its
// normals or colours. Anything else must match the current vertex count.
template <class T>
bool Mesh::SetChannel(std::vector<T>& channel, std::span<const T> data, const char* what) {
    if (!data.empty() && data.size() != vertices_.size()) {
        Log::Error(std::string("Mesh.") + what + " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array. (" + name + ")");
        return false;
    }
    channel.assign(data.begin(), data.end());
    ++version_;
    return true;
}

bool Mesh::SetVertices(std::span<const Vector3> vertices) {
    // Finds the largest index in use, so that shrinking the mesh cannot leave a triangle pointing
    // past the end. Indices 0 1 2 2 1 3 give 3 and need at least four vertices; without triangles
    // it stays -1 and even an empty span is accepted.
    int highest = -1;
    for (int i : triangles_) highest = std::max(highest, i);
    if (highest >= static_cast<int>(vertices.size())) {
        Log::Error("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array. (" + name + ")");
        return false;
    }
    // Other channels of a different length no longer describe these vertices.
    const std::size_t n = vertices.size();
    if (normals_.size() != n) normals_.clear();
    if (tangents_.size() != n) tangents_.clear();
    if (colors_.size() != n) colors_.clear();
    if (uv_.size() != n) uv_.clear();
    // Channels of matching length keep their old values, and bounds_ is untouched, so moved
    // vertices need RecalculateNormals and RecalculateBounds to be reflected there.
    vertices_.assign(vertices.begin(), vertices.end());
    ++version_;
    return true;
}

bool Mesh::SetNormals(std::span<const Vector3> normals) { return SetChannel(normals_, normals, "normals"); }
bool Mesh::SetTangents(std::span<const Vector4> tangents) { return SetChannel(tangents_, tangents, "tangents"); }
bool Mesh::SetColors(std::span<const Color32> colors) { return SetChannel(colors_, colors, "colors"); }
bool Mesh::SetUVs(std::span<const Vector2> uv) { return SetChannel(uv_, uv, "uv"); }

namespace {

// Testing first against the size before subtracting keeps the unsigned difference from wrapping.
// With 8 elements and first 6, two more fit and three do not.
template <class T>
bool Fits(const std::vector<T>& channel, std::span<const T> data, std::size_t first) {
    return data.empty() || (first <= channel.size() && data.size() <= channel.size() - first);
}

template <class T>
void CopyInto(std::vector<T>& channel, std::span<const T> data, std::size_t first) {
    std::copy(data.begin(), data.end(), channel.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace

// All channels are checked before the first copy, so one that does not fit leaves the others
// unwritten too. Bounds are not recomputed.
bool Mesh::SetVertexRange(int first, std::span<const Vector3> vertices, std::span<const Vector3> normals,
                          std::span<const Vector4> tangents, std::span<const Color32> colors,
                          std::span<const Vector2> uv) {
    // A negative first becomes a position past the end instead of a huge unsigned value; the test
    // below refuses it in any case.
    const std::size_t at = first < 0 ? vertices_.size() + 1 : static_cast<std::size_t>(first);
    const std::size_t n = vertices.size();
    const bool sameLength = (normals.empty() || normals.size() == n) && (tangents.empty() || tangents.size() == n) &&
                            (colors.empty() || colors.size() == n) && (uv.empty() || uv.size() == n);
    if (first < 0 || !sameLength || !Fits(vertices_, vertices, at) || !Fits(normals_, normals, at) ||
        !Fits(tangents_, tangents, at) || !Fits(colors_, colors, at) || !Fits(uv_, uv, at)) {
        Log::Error("Mesh vertex range out of bounds (" + name + ")");
        return false;
    }
    CopyInto(vertices_, vertices, at);
    CopyInto(normals_, normals, at);
    CopyInto(tangents_, tangents, at);
    CopyInto(colors_, colors, at);
    CopyInto(uv_, uv, at);
    ++version_;
    return true;
}

// The range need not start or end on a whole triangle, since only its place and the index values
// are checked.
bool Mesh::SetTriangleRange(int first, std::span<const int> triangles) {
    const std::size_t at = first < 0 ? triangles_.size() + 1 : static_cast<std::size_t>(first);
    bool valid = first >= 0 && Fits(triangles_, triangles, at);
    for (int i : triangles) valid = valid && i >= 0 && i < static_cast<int>(vertices_.size());
    if (!valid) {
        Log::Error("Mesh triangle range out of bounds (" + name + ")");
        return false;
    }
    CopyInto(triangles_, triangles, at);
    ++version_;
    return true;
}

// Replaces the whole list; an empty span is valid and removes all triangles. With calculateBounds
// the version rises twice, so compare versions for equality and don't count edits by them.
bool Mesh::SetTriangles(std::span<const int> triangles, bool calculateBounds) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3. (" + name + ")");
        return false;
    }
    for (int i : triangles) {
        if (i < 0 || i >= static_cast<int>(vertices_.size())) {
            Log::Error("Failed setting triangles. Some indices are referencing out of bounds vertices. (" + name + ")");
            return false;
        }
    }
    triangles_.assign(triangles.begin(), triangles.end());
    ++version_;
    if (calculateBounds) RecalculateBounds();
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh
        // that lies away from it.
        Vector3 lo = vertices_[0], hi = vertices_[0];
        for (const Vector3& v : vertices_) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds_.SetMinMax(lo, hi);
    }
    ++version_;
}

// Builds smooth normals: each triangle adds its face normal to its three corners, and the sums are
// normalized at the end. The array is resized to the vertex count first, so this also works on a
// mesh that had no normals.
void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        auto a = static_cast<std::size_t>(triangles_[t]), b = static_cast<std::size_t>(triangles_[t + 1]),
             c = static_cast<std::size_t>(triangles_[t + 2]);
        // Clockwise winding faces the viewer in a left-handed frame.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is left unnormalized on purpose of weighting: its length is twice the
        // triangle's area, so larger faces pull a shared normal further their way.
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (Vector3& n : normals_) n = n.normalized();
    ++version_;
}

// Vertices and triangles are emptied together, so no index outlives the vertex it refers to.
void Mesh::Clear(bool keepVertexLayout) {
    vertices_.clear();
    triangles_.clear();
    if (keepVertexLayout) {
        normals_.clear();
        tangents_.clear();
        colors_.clear();
        uv_.clear();
    } else {
        normals_ = {};
        tangents_ = {};
        colors_ = {};
        uv_ = {};
    }
    bounds_ = Bounds();
    ++version_;
}

}  // namespace engine
