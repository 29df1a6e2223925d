/*
 * Points its object at the weighted mean of its sources in LateUpdate, skipping those without a
 * transform or a positive weight.
 */
#include "packages/timeline/LookAtConstraint.h"

namespace packages {

int LookAtConstraint::AddSource(Source source) {
    sources_.push_back(source);
    return sourceCount() - 1;
}

void LookAtConstraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    // Later sources move down by one, so indices returned by AddSource for them no longer match.
    sources_.erase(sources_.begin() + index);
}

void LookAtConstraint::LateUpdate() {
    if (!constraintActive) return;
    engine::Vector3 sum{};
    float total = 0;
    for (const Source& s : sources_) {
        engine::Transform* t = s.sourceTransform.get();
        if (!t || s.weight <= 0) continue;
        sum = sum + t->position() * s.weight;
        total += s.weight;
    }
    if (total <= 0) return;
    transform()->LookAt(sum / total);
}

}  // namespace packages
