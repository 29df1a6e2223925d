/*
 * Keeps trail points in a fixed-size ring that wheels reach through Instance. Awake must have
 * sized marks_ before a point can be laid; until then AddSkidMark returns -1.
 */
#include "packages/car/SkidmarksManager.h"

#include <algorithm>

namespace packages {

void SkidmarksManager::Awake() {
    Instance = this;
    marks_.assign(static_cast<std::size_t>(std::max(maxMarks, 1)), Skidmark{});
}

void SkidmarksManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

int SkidmarksManager::AddSkidMark(const engine::Vector3& position, const engine::Vector3& normal,
                                  float intensity, int lastIndex) {
    if (!isActiveAndEnabled() || marks_.empty()) return -1;
    const int size = static_cast<int>(marks_.size());
    if (lastIndex >= size) lastIndex = -1;
    // Squared lengths avoid a root: 0.25 becomes 0.0625. Returning the old index lets the caller's
    // trail continue from that point.
    if (lastIndex >= 0 &&
        (marks_[static_cast<std::size_t>(lastIndex)].position - position).sqrMagnitude() <
            minDistance * minDistance)
        return lastIndex;
    const int index = next_;
    marks_[static_cast<std::size_t>(index)] = {position, normal, std::clamp(intensity, 0.f, 1.f),
                                               lastIndex};
    // With 1024 slots, index 1023 is followed by 0.
    next_ = (next_ + 1) % size;
    count_ = std::min(count_ + 1, size);
    return index;
}

}  // namespace packages
