#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvent.h"
#include "game/shared/PlayerStatus.h"
#include "packages/hudnav/HudNavigationSystem.h"
#include "packages/minimap/MinimapPathDrawer.h"
#include "packages/minimap/MinimapSystem.h"

namespace game {

// The player's current mode and the switches between walking and each vehicle. The switches
// come with the vehicle hub; the bootstrap and the HUD read and write these fields already.
class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> Instance;
    // Raised at every switch with the new mode.
    static inline engine::UIEvent<PlayerStatus> OnVehicleInteraction;

    PlayerStatus TpsStatus = PlayerStatus::ThirdPerson;
    // Camera rig of cars and boats.
    engine::Ref<engine::Transform> VehicleCamera;
    // The vehicle the player stands at or is in.
    engine::Ref<engine::GameObject> CurrentCar;
    engine::Ref<engine::GameObject> DefultShadow;
    engine::Ref<engine::Transform> TrafficSpawn;
    engine::Ref<engine::Transform> Weather;
    // Re-pointed to the player's body at every switch.
    engine::Ref<packages::HudNavigationSystem> hud;
    engine::Ref<packages::MinimapSystem> MapCanvasController;
    engine::Ref<engine::GameObject> DefaultRewardedCar;
    // Where the own-car button puts the player's own car.
    engine::Ref<engine::Transform> DefaultCarPositionInTps;
    bool IsRewardedPanelOff = false;
    std::vector<engine::Ref<engine::GameObject>> HeliCpters;
    engine::Ref<engine::Transform> HeliCamera;
    engine::Ref<engine::Transform> BikeCam;
    engine::Ref<engine::Transform> TrainCamera;
    engine::Ref<engine::GameObject> Train;
    bool IsUseUnlimited = false;
    engine::Ref<engine::Transform> TrafficCarsParentObject;
    // Follows CurrentCar during missions.
    engine::Ref<packages::MinimapPathDrawer> MapPath;
    // Parent of the parked city vehicles.
    engine::Ref<engine::GameObject> AllCars;
    engine::Ref<engine::GameObject> AllMissionTrigger;
    engine::Ref<engine::GameObject> BlastCar;
    engine::Ref<engine::GameObject> InstantiateObject;
    // Root of the companion animal.
    engine::Ref<engine::GameObject> AnimalPerant;

    void Awake() override { Instance = this; }

private:
    float forwardOffset = 7;
    float upwardOffset = 7;
};

}  // namespace game
