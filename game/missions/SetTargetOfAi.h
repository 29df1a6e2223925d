#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/missions/AiShooterController.h"

namespace game {

// An area where a gangster waits: spawned while the area is enabled, it aims at the player,
// on foot or in the car, whichever way the player comes in.
class SetTargetOfAi : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Ganpos;
    // Template of the gangster; it carries an AiShooterController.
    std::string GangsterShooter;
    bool CarEnter = false;
    bool TpsEnter = false;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDisable() override;

    engine::GameObject* gangster() const { return CurrentGangster; }

private:
    void Retarget(engine::Transform* target);

    engine::Ref<engine::GameObject> CurrentGangster;
    engine::Ref<AiShooterController> CurrentGangsterController;
};

}  // namespace game
