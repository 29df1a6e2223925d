/*
 * Turns control points into a track addressed by distance travelled. Changes to the points or
 * settings just mark the measure stale; the next query calls Refresh, which walks the curve and
 * stores world-space samples with their running distance. Locate searches that table to turn a
 * distance into a segment and a parameter, from which the exact curve point or direction is
 * computed in local space and then transformed. The closest-distance searches go the other way,
 * projecting a world point onto the straight spans between samples. Code that reads the samples
 * has to refresh them first, even in const methods.
 */
#include "packages/train/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace packages {

using engine::Quaternion;
using engine::Vector3;

void Spline::SetControlPoints(std::vector<Vector3> localPoints) {
    points_ = std::move(localPoints);
    dirty_ = true;
}

void Spline::AddControlPoint(const Vector3& localPoint) {
    points_.push_back(localPoint);
    dirty_ = true;
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    dirty_ = true;
}

void Spline::SetInterpolation(Interpolation interpolation) {
    interpolation_ = interpolation;
    dirty_ = true;
}

// Four points give three segments when open and four when closed, the last leading back to the
// first point.
int Spline::SegmentCount() const {
    const int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

Vector3 Spline::LocalPoint(int index) const {
    const int n = static_cast<int>(points_.size());
    // The double modulo keeps negative indices in range: with four points, -1 becomes 3.
    if (closed_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
    // Past the ends of an open track the curve continues straight, so it leaves the first
    // and last points along their chords instead of curling back.
    if (index < 0) return points_[0] * 2.f - points_[1];
    // Needs at least two points, as does the case above. With last points at 10 and 20 the made-up
    // next one is 30.
    if (index >= n)
        return points_[static_cast<std::size_t>(n - 1)] * 2.f -
               points_[static_cast<std::size_t>(n - 2)];
    return points_[static_cast<std::size_t>(index)];
}

// The curve is at p1 for t = 0 and at p2 for t = 1; p0 and p3 merely shape it between. Straight
// segments need no neighbours.
Vector3 Spline::Evaluate(int segment, float t) const {
    const Vector3 p1 = LocalPoint(segment);
    const Vector3 p2 = LocalPoint(segment + 1);
    if (interpolation_ == Interpolation::Linear) return Vector3::LerpUnclamped(p1, p2, t);
    const Vector3 p0 = LocalPoint(segment - 1);
    const Vector3 p3 = LocalPoint(segment + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

// The rate of change by t, not by distance, so its length is no speed; TangentAt uses the
// direction. It ends a curved segment at (p3 - p1) / 2, which is also how the next one starts, so
// the heading does not jump at a control point.
Vector3 Spline::Derivative(int segment, float t) const {
    const Vector3 p1 = LocalPoint(segment);
    const Vector3 p2 = LocalPoint(segment + 1);
    if (interpolation_ == Interpolation::Linear) return p2 - p1;
    const Vector3 p0 = LocalPoint(segment - 1);
    const Vector3 p3 = LocalPoint(segment + 2);
    return ((p2 - p0) + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * (2.f * t) +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * (3.f * t * t)) *
           0.5f;
}

void Spline::Refresh() const {
    const engine::Transform* tr = transform();
    // Samples are in world space, so moving, turning or scaling the object makes them stale just
    // as an edit does.
    if (!dirty_ && measuredVersion_ == tr->version()) return;
    dirty_ = false;
    measuredVersion_ = tr->version();
    samples_.clear();
    const int segments = SegmentCount();
    if (segments == 0) return;
    float total = 0;
    Vector3 previous = tr->TransformPoint(Evaluate(0, 0));
    samples_.push_back({0, previous, 0, 0});
    for (int s = 0; s < segments; ++s) {
        // The chord is measured in world units to fit the spacing. A chord of 10 gets 40 samples;
        // one of 2 would get 8 and is raised to 16.
        const float chord = Vector3::Distance(tr->TransformPoint(LocalPoint(s)),
                                              tr->TransformPoint(LocalPoint(s + 1)));
        const int count = std::clamp(static_cast<int>(std::ceil(chord / kSampleSpacing)),
                                     kMinSamplesPerSegment, 4096);
        // Begins at 1 because the start of a segment is already in the table as the end of the one
        // before, or as the first sample.
        for (int k = 1; k <= count; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(count);
            const Vector3 world = tr->TransformPoint(Evaluate(s, t));
            // Sums straight steps, so the length of a bend comes out slightly short of the true
            // curve.
            total += Vector3::Distance(previous, world);
            samples_.push_back({total, world, s, t});
            previous = world;
        }
    }
}

float Spline::length() const {
    Refresh();
    return samples_.empty() ? 0 : samples_.back().distance;
}

// On a closed track of length 100, -30 becomes 70 and 250 becomes 50; an open one gives 0 and 100.
// A track without length or a distance that is not finite gives 0.
float Spline::WrapDistance(float distance) const {
    const float total = length();
    if (total <= 0 || !std::isfinite(distance)) return 0;
    if (closed_) {
        float d = std::fmod(distance, total);
        if (d < 0) d += total;
        return d;
    }
    return std::clamp(distance, 0.f, total);
}

// Needs a table of at least two samples, so callers first rule out a track without segments.
void Spline::Locate(float distance, int& segment, float& t) const {
    const float d = WrapDistance(distance);
    // The first sample at or beyond d; its predecessor starts the span holding d.
    auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                               [](const Sample& s, float value) { return s.distance < value; });
    std::size_t hi = static_cast<std::size_t>(it - samples_.begin());
    // Distance 0 finds the very first sample, which has no predecessor; the first span is used
    // instead.
    if (hi == 0) hi = 1;
    if (hi >= samples_.size()) hi = samples_.size() - 1;
    const Sample& a = samples_[hi - 1];
    const Sample& b = samples_[hi];
    const float span = b.distance - a.distance;
    // Repeated control points can give a span of no length, which must not be divided by.
    const float frac = span > 0 ? std::clamp((d - a.distance) / span, 0.f, 1.f) : 0.f;
    // The span's start closes the previous segment when the span opens the next one.
    const float from = a.segment == b.segment ? a.t : 0.f;
    segment = b.segment;
    // Spreads t evenly over the span, which is close enough as spans are short. Halfway from t =
    // 0.5 to 0.5625 gives 0.53125.
    t = from + (b.t - from) * frac;
}

Vector3 Spline::GetPointAtDistance(float distance) const {
    const engine::Transform* tr = transform();
    if (points_.empty()) return tr->position();
    if (points_.size() == 1) return tr->TransformPoint(points_[0]);
    Refresh();
    int segment = 0;
    float t = 0;
    Locate(distance, segment, t);
    // Evaluates the curve itself rather than mixing two samples, so the point does not cut
    // corners.
    return tr->TransformPoint(Evaluate(segment, t));
}

Vector3 Spline::GetTangentAtDistance(float distance) const {
    const engine::Transform* tr = transform();
    if (SegmentCount() == 0) return tr->forward();
    Refresh();
    int segment = 0;
    float t = 0;
    Locate(distance, segment, t);
    return TangentAt(segment, t);
}

Vector3 Spline::TangentAt(int segment, float t) const {
    const engine::Transform* tr = transform();
    // The derivative can vanish where the curve still has a way to go: on a closed curved track of
    // two points, p0 and p2 are the same point at the start of a segment. The chord then gives the
    // direction, and the object's forward serves if the chord is empty too.
    Vector3 direction = tr->TransformVector(Derivative(segment, t));
    if (direction.sqrMagnitude() < 1e-12f)
        direction =
            tr->TransformPoint(LocalPoint(segment + 1)) - tr->TransformPoint(LocalPoint(segment));
    if (direction.sqrMagnitude() < 1e-12f) return tr->forward();
    return direction.normalized();
}

Quaternion Spline::GetRotationAtDistance(float distance) const {
    return Quaternion::LookRotation(GetTangentAtDistance(distance));
}

void Spline::GetPoseAtDistance(float distance, Vector3& point, Quaternion& rotation) const {
    // Without segments the table is empty and Locate cannot be used, so the single-value methods
    // supply their fallbacks.
    if (SegmentCount() == 0) {
        point = GetPointAtDistance(distance);
        rotation = GetRotationAtDistance(distance);
        return;
    }
    Refresh();
    int segment = 0;
    float t = 0;
    Locate(distance, segment, t);
    point = transform()->TransformPoint(Evaluate(segment, t));
    rotation = Quaternion::LookRotation(TangentAt(segment, t));
}

void Spline::ClosestOnSpan(std::size_t i, const Vector3& worldPoint, float& bestSqr, float& best) const {
    const Vector3 a = samples_[i - 1].world;
    const Vector3 ab = samples_[i].world - a;
    const float lenSqr = ab.sqrMagnitude();
    const float f = lenSqr > 0 ? std::clamp(Vector3::Dot(worldPoint - a, ab) / lenSqr, 0.f, 1.f) : 0.f;
    const float sqr = (a + ab * f - worldPoint).sqrMagnitude();
    if (sqr < bestSqr) {
        bestSqr = sqr;
        best = samples_[i - 1].distance + (samples_[i].distance - samples_[i - 1].distance) * f;
    }
}

// Returns the index of the sample ending the span that holds the distance, hence at least 1. The
// table must hold two samples or more for the clamp to be valid.
std::size_t Spline::SampleAt(float wrappedDistance) const {
    auto it = std::lower_bound(samples_.begin(), samples_.end(), wrappedDistance,
                               [](const Sample& s, float value) { return s.distance < value; });
    return std::clamp<std::size_t>(static_cast<std::size_t>(it - samples_.begin()), 1, samples_.size() - 1);
}

float Spline::GetClosestDistance(const Vector3& worldPoint) const {
    Refresh();
    if (samples_.size() < 2) return 0;
    float best = 0;
    float bestSqr = engine::Mathf::Infinity;
    for (std::size_t i = 1; i < samples_.size(); ++i) ClosestOnSpan(i, worldPoint, bestSqr, best);
    return best;
}

float Spline::GetClosestDistance(const Vector3& worldPoint, float nearDistance, float window) const {
    Refresh();
    const std::size_t spans = samples_.size() < 2 ? 0 : samples_.size() - 1;
    // A window covering the whole track saves nothing, so it goes to the full search, as does one
    // that is zero, negative or not a number.
    const float total = spans ? samples_.back().distance : 0.f;
    if (spans == 0 || !(window > 0) || !std::isfinite(nearDistance) || window * 2 >= total)
        return GetClosestDistance(worldPoint);
    float best = 0;
    float bestSqr = engine::Mathf::Infinity;
    const std::size_t centre = SampleAt(WrapDistance(nearDistance));
    // Walk the spans outwards from the one holding nearDistance until both sides have
    // covered the window; a closed track wraps round, an open one stops at its ends.
    auto span = [&](std::ptrdiff_t offset, bool& done) {
        std::ptrdiff_t i = static_cast<std::ptrdiff_t>(centre) + offset;
        const auto n = static_cast<std::ptrdiff_t>(spans);
        if (closed_) {
            // Span numbers run from 1 to n, so they are shifted to zero for the modulo and back.
            // With 40 spans, stepping back from span 1 gives span 40.
            i = ((i - 1) % n + n) % n + 1;
        } else if (i < 1 || i > n) {
            done = true;
            return;
        }
        const auto at = static_cast<std::size_t>(i);
        // The gap runs from the start of the centre span to the near end of this one, so a span
        // partly inside the window is still searched whole.
        const float away = offset >= 0 ? samples_[at - 1].distance - samples_[centre - 1].distance
                                       : samples_[centre - 1].distance - samples_[at].distance;
        // Crossing the seam of a closed track makes the gap negative. From 99 ahead to 1 on a
        // length of 100 it is -98, and adding the length gives 2.
        const float covered = closed_ && away < 0 ? away + total : away;
        if (covered > window) {
            done = true;
            return;
        }
        ClosestOnSpan(at, worldPoint, bestSqr, best);
    };
    bool ahead = false, behind = false;
    // The centre span is tried once, on the ahead side. The bound on k ends the walk after at most
    // one lap each way.
    for (std::ptrdiff_t k = 0; !(ahead && behind) && k <= static_cast<std::ptrdiff_t>(spans); ++k) {
        if (!ahead) span(k, ahead);
        if (!behind && k > 0) span(-k, behind);
    }
    // A result farther off than the window suggests that the follower has left this stretch, and
    // another part of the track may be nearer.
    if (bestSqr > window * window) return GetClosestDistance(worldPoint);
    return best;
}

}  // namespace packages
