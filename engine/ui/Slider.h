#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value in [minValue, maxValue]. Every write is clamped (and rounded with whole
// numbers); listeners hear the new value only when the stored value changes, including
// when a new limit moves it.
class Slider : public Selectable {
public:
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float normalizedValue() const;
    void SetNormalizedValue(float t);

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine
