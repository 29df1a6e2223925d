/*
 * Converts KeepRot once in Awake, so later changes to it have no effect, and reapplies the result
 * every LateUpdate.
 */
#include "game/vehicles/KeepUpright.h"

#include "engine/core/Transform.h"

namespace game {

void KeepUpright::Awake() { WantedRot = engine::Quaternion::Euler(KeepRot); }

void KeepUpright::LateUpdate() { transform()->SetRotation(WantedRot); }

}  // namespace game
