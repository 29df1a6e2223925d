/*
 * Wires two optional buttons to actions on the switcher's current bike. The bike is looked up at
 * each press, so changing bikes needs no rewiring. Both actions end a running crash through the
 * bike's RagdollActivator, which ignores the call when there is none.
 */
#include "game/motorbike/ResetBike.h"

#include "engine/math/Quaternion.h"
#include "game/motorbike/BikeSwitcher.h"
#include "game/motorbike/RagdollActivator.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace game::Velomark {

void ResetBike::Start() {
    engine::Ref<ResetBike> self(this);
    if (UnRagdollBikeButton)
        UnRagdollBikeButton->onClick.AddListener([self] {
            if (self) self->UnRagdollCurrentBike();
        });
    if (resetBikeButton)
        resetBikeButton->onClick.AddListener([self] {
            if (self) self->ResetCurrentBike();
        });
}

void ResetBike::UnRagdollCurrentBike() {
    VelomarkBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    if (!bike) return;
    if (RagdollActivator* ragdoll = bike->bikeReferences.ragdollActivator.get())
        ragdoll->ReEnableBike();
}

void ResetBike::ResetCurrentBike() {
    VelomarkBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    if (!bike) return;
    if (engine::Rigidbody* rb = bike->bikeReferences.BikeRb.get()) {
        // Motion is cleared here too, because ReEnableBike does nothing outside a crash.
        rb->SetVelocity(engine::Vector3::zero());
        rb->SetAngularVelocity(engine::Vector3::zero());
    }
    if (engine::Transform* rotator = bike->bikeReferences.Rotator.get())
        rotator->SetLocalRotation(engine::Quaternion::identity());
    bike->transform()->SetLocalPosition(engine::Vector3::zero());
    // Comes after the move, so a crashed bike reappears already in place; the waiting crash
    // routine then finds the flag cleared and does not respawn it.
    if (RagdollActivator* ragdoll = bike->bikeReferences.ragdollActivator.get())
        ragdoll->ReEnableBike();
}

}  // namespace game::Velomark
