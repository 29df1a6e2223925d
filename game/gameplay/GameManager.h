#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEvent.h"
#include "game/shared/PlayerStatus.h"
#include "packages/hudnav/HudNavigationSystem.h"
#include "packages/minimap/MinimapPathDrawer.h"
#include "packages/minimap/MinimapSystem.h"
#include "packages/tps/Health.h"
#include "packages/weapons/WeaponLauncher.h"

namespace game {

class PlayerId;
class TpsTriger;

// The player's current mode and every switch between walking and a vehicle. A switch does
// its visible half at once (bodies, cameras, panels) and only flips TpsStatus after a short
// wait, so for that moment the rest of the game still sees the old mode.
class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> Instance;
    // Raised at every switch with the new mode.
    static inline engine::UIEvent<PlayerStatus> OnVehicleInteraction;

    static constexpr int kSwitchWaitMs = 50;
    static constexpr int kWheelSwitchWaitMs = 500;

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
    // Templates the phone can deliver, indexed by the saved "CarMobile" choice.
    std::vector<std::string> ForMobileCar;
    // Where the own-car button puts the player's own car.
    engine::Ref<engine::Transform> DefaultCarPositionInTps;
    bool IsRewardedPanelOff = false;
    std::vector<engine::Ref<engine::GameObject>> HeliCpters;
    engine::Ref<engine::Transform> HeliCamera;
    engine::Ref<engine::Transform> BikeCam;
    engine::Ref<engine::Transform> TrainCamera;
    engine::Ref<engine::GameObject> Train;
    // The weapon of the last armed vehicle entered.
    engine::Ref<packages::WeaponLauncher> WeaponLauncher;
    // Held fire button.
    bool IsUseUnlimited = false;
    // Template of the checkpoint effect.
    std::string EffectPrefab;
    engine::Ref<engine::Transform> TrafficCarsParentObject;
    // Follows CurrentCar during missions.
    engine::Ref<packages::MinimapPathDrawer> MapPath;
    // Parent of the parked city vehicles.
    engine::Ref<engine::GameObject> AllCars;
    engine::Ref<engine::GameObject> AllMissionTrigger;
    // Template of a blown-up car's wreck, and the wreck standing in the scene.
    std::string BlastCar;
    engine::Ref<engine::GameObject> InstantiateObject;
    engine::Ref<packages::Health> HealthController;
    // Root of the companion animal.
    engine::Ref<engine::GameObject> AnimalPerant;

    void Awake() override { Instance = this; }
    void Start() override;
    void Update() override;

    void GetInVehicle();
    void GetOutVehicle();
    void ForcedCrashCategory();
    void GetInBoat();
    void GetOutBoat();
    void GetInHeli();
    void GetOutHeli();
    void SitOnBike();
    void GetoutBike();
    void BikeRespawn();
    void GetInTrain();
    void GetoutTrain();
    void SitOnwheel();
    void LevaeWheel();

    void ForMobileCars(int lValue);
    void CarMobile();
    void ShootRaoket(bool val);
    void Speedup(engine::Slider* slider);
    void OnAnimalObject();
    void ShowInter(std::string_view Placement);
    void LoadInter();
    void offimage();

private:
    using Step = void (GameManager::*)(engine::GameObject* vehicle);

    // The first half's common part: the cover for `coverSeconds`.
    void Cover(double coverSeconds);
    // Raises the new mode and schedules the second half `waitMs` later.
    void Finish(PlayerStatus status, int waitMs, Step secondHalf, engine::GameObject* vehicle);
    engine::Routine SecondHalf(PlayerStatus status, int waitMs, Step secondHalf,
                               engine::Ref<engine::GameObject> vehicle);

    void CarIn(engine::GameObject* car);
    void CarOut(engine::GameObject* car);
    void BoatIn(engine::GameObject* boat);
    void BoatOut(engine::GameObject* boat);
    void HeliIn(engine::GameObject* heli);
    void HeliOut(engine::GameObject* heli);
    void ToFoot(engine::GameObject* vehicle);
    void BikeIn(engine::GameObject* bike);
    void TrainIn(engine::GameObject* train);
    void WheelIn(engine::GameObject* wheel);
    void WheelOut(engine::GameObject* wheel);

    // Walking body and its rig.
    engine::GameObject* Character() const;
    engine::Transform* ThirdPersonRig() const;
    TpsTriger* CharacterTriger() const;
    void SetWalking(bool on);
    void SetOnFootControls(bool on);
    void SetRendering(engine::Transform* rig);
    void PointHud(engine::Camera* camera, engine::Transform* player);
    void PointMap(engine::Transform* player);
    void PointToCharacter();
    void ClosePhone();
    void PlaceAt(engine::Transform* exitPoint);
    void ReportDrive(engine::GameObject* vehicle, bool withMobile);

    engine::Ref<engine::Transform> player;
    float forwardOffset = 7;
    float upwardOffset = 7;
};

}  // namespace game
