/*
 * Funnels value writes and limit changes through Set, which clamps, compares, stores and then
 * notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"

namespace engine {

float Slider::Clamp(float value) const {
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float value, bool notify) {
    float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float min) {
    if (min == minValue_) return;
    minValue_ = min;
    // Fits the stored value to the new limit: raising the minimum from 0 to 0.3 moves 0.1 to 0.3
    // and notifies.
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    if (max == maxValue_) return;
    maxValue_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by, so the position reads as 0.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

}  // namespace engine
