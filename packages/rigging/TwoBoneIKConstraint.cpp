/*
 * Solves a two-bone limb in closed form with the law of cosines. The joint positions and the
 * weighted goal give the point where the middle joint must lie; the root is swung towards that
 * point first, then the middle bone towards the goal. The tip's own rotation is blended last,
 * because both earlier turns carry it along.
 */
#include "packages/rigging/TwoBoneIKConstraint.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace packages {

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

void TwoBoneIKConstraint::Apply() {
    engine::Transform *a = root.get(), *b = mid.get(), *c = tip.get(), *t = target.get();
    if (!a || !b || !c || !t || weight <= 0) return;

    const Vector3 pa = a->position(), pb = b->position(), pc = c->position();
    const float upper = (pb - pa).magnitude(), lower = (pc - pb).magnitude();
    if (upper < 1e-5f || lower < 1e-5f) return;

    // The goal starts from the animated tip: with a combined weight of 0.5, a target 2 m away
    // moves it 1 m.
    const Vector3 goal = Vector3::Lerp(pc, t->position(), targetPositionWeight * weight);
    const Vector3 toGoal = goal - pa;
    const Vector3 goalDir = toGoal.normalized();
    if (goalDir == Vector3::zero()) return;
    // Keeps the triangle solvable. Bones of 0.5 and 0.3 limit the reach to 0.2001 to 0.7999, so a
    // target too far away leaves the limb almost straight.
    const float reach =
        Mathf::Clamp(toGoal.magnitude(), Mathf::Abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);

    // The bend side: towards the hint, else the way the limb bends now.
    Vector3 bend = Vector3::ProjectOnPlane(pb - pa, goalDir).normalized();
    if (engine::Transform* h = hint.get(); h && hintWeight > 0) {
        const Vector3 toHint = Vector3::ProjectOnPlane(h->position() - pa, goalDir).normalized();
        if (toHint != Vector3::zero())
            bend = Vector3::Slerp(bend == Vector3::zero() ? toHint : bend, toHint, hintWeight);
    }
    if (bend == Vector3::zero()) bend = Vector3::Orthogonal(goalDir);

    // With both bones 1 long and a reach of 1, cosA is 0.5: the middle joint lies 0.5 along the
    // goal line and about 0.87 out to the bend side.
    const float cosA = Mathf::Clamp(
        (upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.f, 1.f);
    const float sinA = std::sqrt(1 - cosA * cosA);
    const Vector3 midGoal = pa + goalDir * (upper * cosA) + bend * (upper * sinA);
    const Vector3 tipGoal = pa + goalDir * reach;

    const Quaternion rootFrom = a->rotation();
    a->SetRotation(Quaternion::FromToRotation(pb - pa, midGoal - pa) * rootFrom);
    // Read again, since turning the root has moved both joints.
    const Vector3 pb2 = b->position(), pc2 = c->position();
    b->SetRotation(Quaternion::FromToRotation(pc2 - pb2, tipGoal - pb2) * b->rotation());
    // With no rotation weight the tip keeps the rotation it was carried to.
    if (const float turn = targetRotationWeight * weight; turn > 0)
        c->SetRotation(Quaternion::Slerp(c->rotation(), t->rotation(), turn));
}

}  // namespace packages
