#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/missions/MissionProperty.h"

namespace game {

// The gameplay scene's missions: both mission lists, the mission offered or running and
// whether one runs. Accepting puts the player into the mission's car at its start point.
class MissionManger : public engine::Behaviour {
public:
    static constexpr int kCarPlaceWaitMs = 500;
    static constexpr int kCarHoldMs = 1000;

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

    void AcceptMission();
    void TaskCompleted();
    void SetCurrentplayer();
    // Only DefultCar is used; the other two are kept for the scene's bindings.
    void SetTransform(engine::Transform* playerposition, engine::Transform* DefultCar,
                      bool IsSetposition);
    void StopCar();
    void ShowInter(std::string_view Placement);
    void LoadInter();

private:
    void DrawStockCar();
    engine::Routine PlaceCar(engine::Ref<engine::Transform> DefultCar);
    engine::Routine HoldCar();

    std::int32_t randomIndex = 0;
};

}  // namespace game
