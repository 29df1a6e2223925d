/*
 * Averages the positions of the weighted sources and swings the object's rotation towards that
 * point, leaving its position alone.
 */
#include "packages/rigging/MultiAimConstraint.h"

#include "engine/math/Quaternion.h"

namespace packages {

using engine::Quaternion;
using engine::Vector3;

void MultiAimConstraint::Apply() {
    engine::Transform* object = constrainedObject.get();
    if (!object || weight <= 0) return;
    Vector3 point;
    float total = 0;
    for (const Source& s : sourceObjects) {
        if (!s.transform || s.weight <= 0) continue;
        total += s.weight;
        // A running weighted mean: with weights 1 and 3 the first step lands on source one (1/1),
        // the second goes 3/4 of the way to source two.
        point = point + (s.transform->position() - point) * (s.weight / total);
    }
    if (total <= 0) return;
    const Vector3 direction = point - object->position();
    if (direction.sqrMagnitude() < 1e-10f) return;
    // The inverse first brings aimAxis onto the forward axis, then the look rotation carries
    // forward onto the direction.
    const Quaternion aim = Quaternion::LookRotation(direction, worldUp) *
                           Quaternion::Inverse(Quaternion::LookRotation(aimAxis, upAxis));
    object->SetRotation(Quaternion::Slerp(object->rotation(), aim, weight));
}

}  // namespace packages
