#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace packages {

// A track through control points given in the object's local space: a uniform
// Catmull-Rom curve (or straight segments) that passes through every point, measured by
// arc length. Distances beyond the ends wrap round a closed track and stop at the ends of
// an open one. The measure is rebuilt after a change of the points or of the transform.
class Spline : public engine::Component {
public:
    enum class Interpolation { CatmullRom, Linear };

    const std::vector<engine::Vector3>& controlPoints() const { return points_; }
    void SetControlPoints(std::vector<engine::Vector3> localPoints);
    void AddControlPoint(const engine::Vector3& localPoint);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);
    Interpolation interpolation() const { return interpolation_; }
    void SetInterpolation(Interpolation interpolation);

    // World units; 0 with fewer than two points.
    float length() const;
    // A distance folded onto the track: modulo the length when closed, clamped when open.
    float WrapDistance(float distance) const;
    // World space. With no point the object's own position; with one, that point.
    engine::Vector3 GetPointAtDistance(float distance) const;
    // Unit world direction of travel; the object's forward where the track has none.
    engine::Vector3 GetTangentAtDistance(float distance) const;
    // Facing along the tangent, upright.
    engine::Quaternion GetRotationAtDistance(float distance) const;
    // Point and rotation at once, for a follower that needs both every step: one look-up.
    void GetPoseAtDistance(float distance, engine::Vector3& point, engine::Quaternion& rotation) const;
    // Distance of the track point nearest to `worldPoint` (sampled, to a fraction of a
    // sample spacing).
    float GetClosestDistance(const engine::Vector3& worldPoint) const;
    // The same, searched only within `window` of `nearDistance` (a follower's last distance),
    // so a step costs a few samples instead of the whole track. A point farther from the
    // track there than the window is wide falls back to the whole search.
    float GetClosestDistance(const engine::Vector3& worldPoint, float nearDistance, float window) const;

    // The arc-length table samples each segment at least this often, and at least every
    // kSampleSpacing world units of its chord.
    static constexpr int kMinSamplesPerSegment = 16;
    static constexpr float kSampleSpacing = 0.25f;

private:
    int SegmentCount() const;
    engine::Vector3 LocalPoint(int index) const;
    engine::Vector3 Evaluate(int segment, float t) const;
    engine::Vector3 Derivative(int segment, float t) const;
    void Refresh() const;
    // Segment and parameter at a wrapped distance.
    void Locate(float distance, int& segment, float& t) const;
    engine::Vector3 TangentAt(int segment, float t) const;
    std::size_t SampleAt(float wrappedDistance) const;
    // Nearest point on the span from sample i - 1 to sample i.
    void ClosestOnSpan(std::size_t i, const engine::Vector3& worldPoint, float& bestSqr, float& best) const;

    std::vector<engine::Vector3> points_;
    bool closed_ = false;
    Interpolation interpolation_ = Interpolation::CatmullRom;

    struct Sample {
        float distance;
        engine::Vector3 world;
        int segment;
        float t;
    };
    mutable std::vector<Sample> samples_;
    mutable std::uint64_t measuredVersion_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace packages
