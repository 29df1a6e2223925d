#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// Response curve: keys sorted by time, eased between neighbours with zero slope at every key
// (so each key is a local plateau), and held flat before the first and after the last key.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Ease from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    // Inserted in time order; a key at an existing time goes after it, making a step there.
    void AddKey(float time, float value);
    void RemoveKey(int index);
    void Clear() { keyframes.clear(); }

    // 0 with no keys. Allocation-free.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keyframes; }
    int length() const { return static_cast<int>(keyframes.size()); }
    const Keyframe& operator[](int index) const {
        return keyframes.at(static_cast<std::size_t>(index));
    }

private:
    std::vector<Keyframe> keyframes;
};

}  // namespace engine
