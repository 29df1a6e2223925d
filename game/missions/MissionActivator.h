#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Shows a far-away mission object only while the player is near; checks every few seconds.
class MissionActivator : public engine::Behaviour {
public:
    static constexpr float kCheckSeconds = 3;

    engine::Ref<engine::GameObject> Mission;
    float timeCheck = kCheckSeconds;
    engine::Ref<engine::Transform> Player;
    float Distance = 0;
    float DistanceToShowMission = 150;
    // Authoring switch: the first child becomes Mission (see TakeFirstChild).
    bool GetChild = false;

    void Update() override;
    // The scene-authoring step behind GetChild.
    void TakeFirstChild();
};

}  // namespace game
