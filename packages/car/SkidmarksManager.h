#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace packages {

// One point of a skid trail.
struct Skidmark {
    engine::Vector3 position;
    engine::Vector3 normal;
    // 0..1, how dark the mark is.
    float intensity = 0;
    // The previous point of the same trail; -1 starts a trail.
    int lastIndex = -1;
};

// The scene's skid marks: a ring of trail points the car wheels lay while they slide,
// overwriting the oldest once full. Disabling the component stops new marks (an armed
// vehicle's rockets switch it off); the marks already laid stay.
class SkidmarksManager : public engine::Behaviour {
public:
    static inline engine::Ref<SkidmarksManager> Instance;

    int maxMarks = 1024;
    // Points closer than this to their trail's last point are not laid.
    float minDistance = 0.25f;

    // Returns the index to pass as lastIndex next time, or -1 when nothing was laid.
    int AddSkidMark(const engine::Vector3& position, const engine::Vector3& normal, float intensity,
                    int lastIndex);

    int markCount() const { return count_; }
    const Skidmark& mark(int index) const { return marks_[static_cast<std::size_t>(index)]; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Skidmark> marks_;
    int next_ = 0;
    int count_ = 0;
};

}  // namespace packages
