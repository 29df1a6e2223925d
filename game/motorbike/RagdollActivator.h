#pragma once
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIEvent.h"

namespace game::Velomark {

class CameraController;
class VelomarkBikeController;

// Throws the rider off on a hard hit: the bike is hidden and replaced by a loose wreck and
// the rider's ragdoll, both keeping the bike's motion, the camera follows the ragdoll's
// hips, and three seconds later the bike is back at the crash site.
class RagdollActivator : public engine::Behaviour {
public:
    engine::Ref<VelomarkBikeController> bikeController;
    engine::Ref<CameraController> cameraController;
    // Template names.
    std::string dummyBikePrefab;
    std::string characterRagdollPrefab;
    // The riding rider's animator, whose pose the ragdoll starts from.
    engine::Ref<engine::Animator> characterAnimator;
    // Speed change (impulse / mass) above which a hit throws the rider off.
    float impactThreshold = 10;
    // Contacts at or below the middle of the bike's body never crash it: wheels on the
    // ground, however hard the landing.
    bool IgnoreBottomCollision = true;
    engine::UIEvent<> onRagdollActivated;
    engine::UIEvent<> onBikeReEnabled;

    engine::GameObject* characterRagdollInstance() const { return characterRagdollInstance_.get(); }
    engine::GameObject* bikeWreckInstance() const { return bikeRagdollInstance.get(); }
    bool crashInProgress() const { return isRagdollActivated; }

    void ActivateRagdoll();
    void ForceActivateRagdoll();
    void ReEnableBike();
    void ResetBike();
    void setCameraTargetToRagdoll();
    void resetCameratoBike();

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine CrashSequence(std::uint64_t crash);
    void Respawn();
    engine::GameObject* BikeObject() const;

    engine::Ref<engine::Rigidbody> bikeRigidbody;
    engine::Ref<engine::CapsuleCollider> bikeCollider;
    bool isRagdollActivated = false;
    engine::Ref<engine::GameObject> bikeRagdollInstance;
    engine::Ref<engine::GameObject> characterRagdollInstance_;
    engine::Ref<engine::Transform> hipTransform;
    // Tells a crash's recovery from a later crash's.
    std::uint64_t crashCount_ = 0;
};

}  // namespace game::Velomark
