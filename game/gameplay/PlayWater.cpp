/*
 * Two seconds after Start, the pitch is set to 180 while current yaw and roll stay.
 */
#include "game/gameplay/PlayWater.h"

#include "engine/core/Transform.h"

namespace game {

void PlayWater::Start() { Invoke(&PlayWater::Flip, kDelaySeconds); }

void PlayWater::Flip() {
    const engine::Vector3 e = transform()->eulerAngles();
    transform()->SetRotation(engine::Quaternion::Euler(180, e.y, e.z));
}

}  // namespace game
