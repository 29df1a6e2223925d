/*
 * Keeps keyframes sorted by time and evaluates the curve by binary search. The constructor sorts,
 * AddKey inserts at the right place, and Evaluate depends on that order.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

namespace {
bool KeyBefore(float time, const Keyframe& key) {
    return time < key.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keyframes(keys) {
    // Stable, so keys with equal times keep the order given, which decides the two sides of a
    // step.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    AnimationCurve curve;
    curve.AddKey(timeStart, valueStart);
    curve.AddKey(timeEnd, valueEnd);
    return curve;
}

void AnimationCurve::AddKey(float time, float value) {
    const auto at = std::upper_bound(keyframes.begin(), keyframes.end(), time, KeyBefore);
    keyframes.insert(at, Keyframe{time, value});
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keyframes.erase(keyframes.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keyframes.empty()) return 0.0f;
    // First key strictly after `time`; its predecessor starts the segment, so a segment of zero
    // width is never chosen.
    const auto next = std::upper_bound(keyframes.begin(), keyframes.end(), time, KeyBefore);
    if (next == keyframes.begin()) return keyframes.front().value;
    if (next == keyframes.end()) return keyframes.back().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // The divisor is above 0 because k0.time <= time < k1.time. With keys (0, 0) and (2, 10), time
    // 0.5 gives s = 0.25, a weight of 0.15625 and a result of 1.5625.
    const float s = (time - k0.time) / (k1.time - k0.time);
    return k0.value + (k1.value - k0.value) * (s * s * (3.0f - 2.0f * s));
}

}  // namespace engine
