/*
 * Spreads the rotation between two targets over a bone chain, found by walking parents from the
 * tip to the root.
 */
#include "packages/rigging/TwistChainConstraint.h"

#include "engine/math/Quaternion.h"

namespace packages {

void TwistChainConstraint::Apply() {
    engine::Transform *first = root.get(), *last = tip.get();
    engine::Transform *from = rootTarget.get(), *to = tipTarget.get();
    if (!first || !last || !from || !to || weight <= 0) return;

    // Tip up to root; a tip outside the root's subtree is no chain.
    engine::Transform* chain[32];
    int count = 0;
    for (engine::Transform* t = last; t && count < 32; t = t->parent()) {
        chain[count++] = t;
        if (t == first) break;
    }
    // This also rejects a chain of more than 32 bones, since the walk stops before reaching the
    // root.
    if (chain[count - 1] != first) return;

    // Root first, because turning a bone carries its children along; each child then blends from
    // its already carried rotation. Four bones get shares 0, 1/3, 2/3 and 1.
    for (int i = count - 1; i >= 0; --i) {
        const float along =
            count == 1 ? 1.f : static_cast<float>(count - 1 - i) / static_cast<float>(count - 1);
        const engine::Quaternion goal =
            engine::Quaternion::Slerp(from->rotation(), to->rotation(), along);
        chain[i]->SetRotation(engine::Quaternion::Slerp(chain[i]->rotation(), goal, weight));
    }
}

}  // namespace packages
