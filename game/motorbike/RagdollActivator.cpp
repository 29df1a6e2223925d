/*
 * Turns a hard enough collision into a crash and later undoes it. A hit that passes the filters
 * starts a routine that spawns the wreck and the ragdoll, gives them the bike's pose and motion,
 * hides the bike and raises onRagdollActivated; after a wait it brings the bike back and respawns
 * it. ReEnableBike can also be called during the wait, so isRagdollActivated and the crash counter
 * together tell the waiting routine whether it still has work. The camera is moved by the two
 * events, to which Start subscribes.
 */
#include "game/motorbike/RagdollActivator.h"

#include <vector>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/gameplay/GameManager.h"
#include "game/motorbike/CameraController.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace game::Velomark {

using engine::Vector3;

namespace {

// Respawning belongs to the vehicle hub; a scene without one gets the same lift here.
bool HubRespawn(GameManager* hub) {
    if (!hub) return false;
    hub->BikeRespawn();
    return true;
}

engine::Animator* RagdollAnimator(engine::GameObject* ragdoll) {
    if (!ragdoll) return nullptr;
    if (auto* animator = ragdoll->GetComponent<engine::Animator>()) return animator;
    return ragdoll->GetComponentInChildren<engine::Animator>(true);
}

}  // namespace

engine::GameObject* RagdollActivator::BikeObject() const {
    return bikeController ? bikeController->gameObject() : gameObject();
}

void RagdollActivator::Start() {
    if (bikeController) {
        bikeRigidbody = bikeController->bikeReferences.BikeRb;
        bikeCollider = bikeController->bikeReferences.collider;
    }
    engine::Ref<RagdollActivator> self(this);
    onRagdollActivated.AddListener([self] {
        if (self) self->setCameraTargetToRagdoll();
    });
    onBikeReEnabled.AddListener([self] {
        if (self) self->resetCameratoBike();
    });
}

void RagdollActivator::OnCollisionEnter(const engine::Collision& collision) {
    // A further hit during a crash is ignored; it would spawn a second pair and lose the
    // references to the first.
    if (!enabled() || isRagdollActivated) return;
    engine::Rigidbody* rb = bikeRigidbody.get();
    if (!rb) return;
    if (IgnoreBottomCollision) {
        if (collision.contactCount() == 0) return;
        // Heights are compared in the leaning frame, so "above the middle" follows the bike's own
        // up axis and not the world's.
        engine::Transform* frame = bikeController && bikeController->bikeReferences.LeanTransform
                                       ? bikeController->bikeReferences.LeanTransform.get()
                                       : transform();
        const Vector3 contact = frame->InverseTransformPoint(collision.GetContact(0).point);
        const Vector3 middle = frame->InverseTransformPoint(
            bikeCollider ? bikeCollider->bounds().center : transform()->position());
        if (contact.y <= middle.y) return;
    }
    // Dividing by mass makes the threshold independent of the bike's weight: with mass 200, an
    // impulse of 2400 gives 12 and crashes at the default 10, while 1800 gives 9 and does not.
    if (collision.impulse.magnitude() / rb->mass() > impactThreshold) ActivateRagdoll();
}

void RagdollActivator::ActivateRagdoll() {
    StartTask(CrashSequence(++crashCount_));
}

void RagdollActivator::ForceActivateRagdoll() {
    if (!isRagdollActivated) ActivateRagdoll();
}

engine::Routine RagdollActivator::CrashSequence(std::uint64_t crash) {
    // Set before anything is spawned, so contacts with the new bodies cannot start another crash.
    isRagdollActivated = true;

    engine::Transform* lean =
        bikeController ? bikeController->bikeReferences.LeanTransform.get() : nullptr;
    if (!lean) lean = transform();
    const Vector3 position = lean->position();
    const engine::Quaternion rotation = lean->rotation();
    bikeRagdollInstance = dummyBikePrefab.empty()
                              ? nullptr
                              : engine::Instantiate(dummyBikePrefab, position, rotation);
    characterRagdollInstance_ =
        characterRagdollPrefab.empty()
            ? nullptr
            : engine::Instantiate(characterRagdollPrefab, position, rotation);

    // The ragdoll starts in the riding pose.
    engine::Animator* rider = characterAnimator.get();
    engine::Animator* ragdoll = RagdollAnimator(characterRagdollInstance_);
    if (rider && ragdoll) {
        // World rotations are copied bone by bone, and a bone that either skeleton lacks keeps its
        // own rotation.
        for (int i = 0; i < engine::kHumanBoneCount; ++i) {
            const auto bone = static_cast<engine::HumanBodyBones>(i);
            engine::Transform* from = rider->GetBoneTransform(bone);
            engine::Transform* to = ragdoll->GetBoneTransform(bone);
            if (from && to) to->SetRotation(from->rotation());
        }
    }

    const Vector3 velocity = bikeRigidbody ? bikeRigidbody->velocity() : Vector3::zero();
    const Vector3 spin = bikeRigidbody ? bikeRigidbody->angularVelocity() : Vector3::zero();
    for (engine::GameObject* instance :
         {bikeRagdollInstance.get(), characterRagdollInstance_.get()}) {
        if (!instance) continue;
        for (engine::Rigidbody* body : instance->GetComponentsInChildren<engine::Rigidbody>(true)) {
            body->SetVelocity(velocity);
            body->SetAngularVelocity(spin);
        }
    }

    // The bike is hidden only after its pose and velocity have been read, and the event comes last
    // because the camera listener needs the ragdoll to exist.
    BikeObject()->SetActive(false);
    onRagdollActivated.Invoke();

    auto wait = engine::Delay(3000);
    co_await wait;
    // Ended early by a reset or a mount: that crash is over and the bike already placed.
    if (crash != crashCount_ || !isRagdollActivated) co_return;
    // ReEnableBike does not move the bike, so only this timed path goes on to Respawn.
    ReEnableBike();
    Respawn();
}

void RagdollActivator::Respawn() {
    if (HubRespawn(GameManager::Instance.get())) return;
    engine::Transform* bike = BikeObject()->transform();
    // The identity rotation clears the heading as well as any tilt.
    bike->SetPositionAndRotation(bike->position() + Vector3::up() * 3,
                                 engine::Quaternion::identity());
}

void RagdollActivator::ReEnableBike() {
    // The timer and a button can both ask for the end of a crash; whichever comes second does
    // nothing.
    if (!isRagdollActivated) return;
    if (bikeRagdollInstance) engine::Destroy(bikeRagdollInstance.get());
    if (characterRagdollInstance_) engine::Destroy(characterRagdollInstance_.get());
    BikeObject()->SetActive(true);
    if (VelomarkBikeController* bike = bikeController.get()) {
        // Drive may have been off when the crash began, for instance in the middle of a gear
        // shift.
        bike->canAccelerate = true;
        if (engine::AudioSource* engineSound = bike->bikeAudio.engineSound.get())
            engineSound->SetPitch(bike->bikeAudio.minPitch);
        if (engine::Transform* lean = bike->bikeReferences.LeanTransform.get())
            lean->SetLocalRotation(engine::Quaternion::identity());
    }
    if (engine::Rigidbody* rb = bikeRigidbody.get()) {
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
    }
    // Cleared before the event, so listeners already see the crash as over.
    isRagdollActivated = false;
    onBikeReEnabled.Invoke();
}

void RagdollActivator::ResetBike() {
    if (isRagdollActivated) ReEnableBike();
}

void RagdollActivator::setCameraTargetToRagdoll() {
    engine::Animator* ragdoll = RagdollAnimator(characterRagdollInstance_);
    // Without an animator the hip is null, and the camera is then given null targets.
    hipTransform = ragdoll ? ragdoll->GetBoneTransform(engine::HumanBodyBones::Hips) : nullptr;
    if (cameraController) cameraController->SetCameratarget(hipTransform, hipTransform);
}

void RagdollActivator::resetCameratoBike() {
    if (cameraController) cameraController->resetCameratarget();
}

}  // namespace game::Velomark
