#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Swaps a parked motorbike's colliders and visuals for the ridden ones and back, and throws
// the rider off in water.
class BikeProperties : public engine::Behaviour {
public:
    // The bike's camera rig with the bike camera controller.
    engine::Ref<engine::GameObject> CameraAngle;
    engine::Ref<engine::GameObject> Biker;
    // Tyre colliders that hold the parked bike on the ground.
    engine::Ref<engine::GameObject> FronTyer;
    engine::Ref<engine::GameObject> BackTyer;
    engine::Ref<engine::GameObject> ConEffect;
    // Where the walking player is put (position and heading) on leaving the bike.
    engine::Ref<engine::Transform> bikePos;
    engine::Ref<engine::GameObject> Audios;
    // Offers the parked bike to the walking player.
    engine::Ref<engine::GameObject> TpsTrigger;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    void BikeLevave();
    void changeColide();

private:
    void Parked(bool parked);
    void Touched(engine::GameObject* other);
};

}  // namespace game
