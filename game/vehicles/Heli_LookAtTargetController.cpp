/*
 * Turns an object towards a target, either at once or by a Slerp from its current rotation.
 */
#include "game/vehicles/Heli_LookAtTargetController.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace game {

void Heli_LookAtTargetController::LateUpdate() {
    engine::Transform* target = Target.get();
    if (!target) return;
    engine::Transform* self = transform();
    if (!smooth) {
        self->LookAt(target);
        return;
    }
    const engine::Vector3 along = target->position() - self->position();
    // At the target's own position there is no direction to face, so the rotation stays as it is.
    if (along.sqrMagnitude() <= 0) return;
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(along);
    // With a frame of 0.02 s and damping 6 the share is 0.12 of the remaining turn, so the motion
    // slows as it closes in.
    self->SetRotation(engine::Quaternion::Slerp(self->rotation(), wanted, engine::Time::deltaTime() * damping));
}

}  // namespace game
