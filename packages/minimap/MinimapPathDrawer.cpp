/*
 * Feeds a LineRenderer the two end points of a segment, or no points without a target. SetTarget
 * and ClearPath redraw at once instead of waiting for LateUpdate, which repeats the work because
 * both ends may move.
 */
#include "packages/minimap/MinimapPathDrawer.h"

#include <array>

#include "engine/core/GameObject.h"

namespace packages {

void MinimapPathDrawer::Awake() {
    if (line) return;
    line = GetComponent<engine::LineRenderer>();
    if (!line) line = gameObject()->AddComponent<engine::LineRenderer>();
}

void MinimapPathDrawer::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
    Redraw();
}

void MinimapPathDrawer::ClearPath() {
    target = nullptr;
    Redraw();
}

void MinimapPathDrawer::Redraw() {
    // SetTarget can be called before Awake has found the line; the target is kept and drawn by a
    // later redraw.
    if (!line) return;
    const engine::Transform* from = source ? source.get() : transform();
    if (!target) {
        line->SetPositionCount(0);
        return;
    }
    const std::array<engine::Vector3, 2> points{from->position(), target->position()};
    line->SetPositions(points);
}

void MinimapPathDrawer::LateUpdate() {
    Redraw();
}

}  // namespace packages
