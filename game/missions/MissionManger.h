#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/missions/MissionProperty.h"

namespace game {

// The gameplay scene's missions: both mission lists, the mission offered or running and
// whether one runs. Accepting and ending missions come with the missions themselves.
class MissionManger : public engine::Behaviour {
public:
    // Open-world spawn points of the walking player and of the player's own car.
    engine::Ref<engine::Transform> PlayerPosition;
    engine::Ref<engine::Transform> CarPosition;
    std::vector<engine::Ref<MissionProperty>> MegaRampMissions;
    std::vector<engine::Ref<MissionProperty>> CheckPointMission;
    std::int32_t TotalMission = 0;
    std::vector<engine::Ref<engine::GameObject>> SomeDefultCars;
    engine::Ref<MissionProperty> currentProperty;
    bool IsMissionTime = false;
    bool Trafficoff = false;
    static inline engine::Ref<MissionManger> Instance;
    engine::Ref<engine::GameObject> selectedObject;

    void Awake() override { Instance = this; }

private:
    std::int32_t randomIndex = 0;
};

}  // namespace game
