/*
 * On each fixed step, copies the start and end positions into points 0 and 1, first growing a line
 * that has fewer than two.
 */
#include "game/missions/LineRender.h"

namespace game {

void LineRender::FixedUpdate() {
    engine::LineRenderer* line = lineRenderer;
    if (!line || !start || !end) return;
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, start->position());
    line->SetPosition(1, end->position());
}

}  // namespace game
