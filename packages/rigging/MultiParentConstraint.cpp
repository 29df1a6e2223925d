/*
 * Blends the poses that the sources would give the object as their child, then moves the object
 * towards the result by weight. The offsets are stored by source index, and the sources without a
 * transform or a positive weight are skipped in the blend.
 */
#include "packages/rigging/MultiParentConstraint.h"

namespace packages {

using engine::Quaternion;
using engine::Vector3;

void MultiParentConstraint::Apply() {
    engine::Transform* object = constrainedObject.get();
    if (!object || weight <= 0 || sourceObjects.empty()) return;
    // A changed number of sources retakes all offsets from the object's current pose; otherwise
    // the stored ones stay in use.
    if (offsets_.size() != sourceObjects.size()) {
        offsets_.assign(sourceObjects.size(), Offset{Vector3::zero(), Quaternion::identity()});
        if (maintainOffset)
            for (std::size_t i = 0; i < sourceObjects.size(); ++i)
                if (engine::Transform* s = sourceObjects[i].transform.get())
                    offsets_[i] = {s->InverseTransformPoint(object->position()),
                                   Quaternion::Inverse(s->rotation()) * object->rotation()};
    }

    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float total = 0;
    for (std::size_t i = 0; i < sourceObjects.size(); ++i) {
        engine::Transform* s = sourceObjects[i].transform.get();
        const float w = sourceObjects[i].weight;
        if (!s || w <= 0) continue;
        const Vector3 p = s->TransformPoint(offsets_[i].position);
        const Quaternion r = s->rotation() * offsets_[i].rotation;
        total += w;
        position = position + (p - position) * (w / total);
        // The first counted source gets ratio 1, which discards the identity start value; with
        // weights 1 and 1 the second then gets 1/2.
        rotation = Quaternion::Slerp(rotation, r, total == w ? 1.f : w / total);
    }
    if (total <= 0) return;
    object->SetPositionAndRotation(Vector3::Lerp(object->position(), position, weight),
                                   Quaternion::Slerp(object->rotation(), rotation, weight));
}

}  // namespace packages
