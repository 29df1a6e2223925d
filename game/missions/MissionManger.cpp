/*
 * Starts the offered mission and puts the player into a car at its start point. AcceptMission
 * switches the mission's object on, lets SetCurrentplayer pick the car, then starts two
 * coroutines: one places the car and opens the cut-scene, the other holds the car still. They work
 * on selectedObject and the game manager's CurrentCar, so the car has to be picked before either
 * starts. TaskCompleted later passes a finished objective on to the current mission.
 */
#include "game/missions/MissionManger.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/LookAtTargetSetter.h"
#include "game/progress/PrefsManager.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/traffic/TrafficAI.h"

namespace game {
namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void ClearInterstitialFlag(engine::GameObject* car) {
    if (!car) return;
    if (auto* properties = car->GetComponent<VehicleProperties>()) properties->IsOnInterSitail = false;
}

}  // namespace

void MissionManger::AcceptMission() {
    MissionProperty* mission = currentProperty;
    if (!mission) {
        Logger::ShowLog("No mission to accept", true);
        return;
    }
    engine::Time::SetTimeScale(1);
    ShowInter("AcceptMission");
    // Activating the object leads to the mission's OnEnable, which resets its counters and shows
    // its first objective.
    mission->gameObject()->SetActive(true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance)
        analytics->MissionEvent(mission->ToString(), "Trigger", "Start", {});
    Logger::ShowLog(mission->gameObject()->name() + " :Trigger :MissionStart", true);
    IsMissionTime = true;
    // This comes before the next two calls because PlaceCar reads selectedObject and HoldCar reads
    // CurrentCar, both of which are settled here.
    SetCurrentplayer();
    SetTransform(nullptr, mission->Carposition, false);
    StopCar();
    if (GameManager* manager = GameManager::Instance) {
        SetActive(manager->AllCars, false);
        SetActive(manager->AllMissionTrigger, false);
    }
    if (UiManagerObject* ui = UiManagerObject::instance)
        SetActive(ui->ObjectivePannelForOpenWorld, false);
}

void MissionManger::TaskCompleted() {
    if (MissionProperty* mission = currentProperty) mission->Nextobjective();
}

// Chooses the mission car from the way the player is moving now. A walking player gets a random
// stock car, and so does one in a tank, bike, helicopter, boat, train or wheel after getting out.
// A traffic car is exchanged for the player's own saved car, and other cars are kept. A status
// without a case leaves selectedObject as it was.
void MissionManger::SetCurrentplayer() {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    switch (manager->TpsStatus) {
        case PlayerStatus::ThirdPerson:
            Logger::ShowLog("Tps Status");
            DrawStockCar();
            break;
        case PlayerStatus::CarDriving: {
            engine::GameObject* car = manager->CurrentCar;
            VehicleProperties* properties = car ? car->GetComponent<VehicleProperties>() : nullptr;
            if (properties && properties->IsTank) {
                Logger::ShowLog("Car Status");
                manager->GetOutVehicle();
                DrawStockCar();
            } else if (car && car->GetComponent<packages::TrafficAI>()) {
                Logger::ShowLog("Car Status");
                manager->GetOutVehicle();
                LevelManager* level = LevelManager::Instance;
                const int index = PrefsManager::GetSelectedPlayerValue();
                // With five entries in Players, the saved indexes 0 to 4 pass; -1, 5 or an empty
                // slot end in a stock car.
                if (!level || index < 0 || index >= static_cast<int>(level->Players.size()) ||
                    !level->Players[static_cast<std::size_t>(index)]) {
                    // A saved choice past the garage list: a stock car keeps the mission playable.
                    Logger::ShowLog("Selected vehicle " + std::to_string(index) + " not found", true);
                    DrawStockCar();
                    break;
                }
                engine::GameObject* own = level->Players[static_cast<std::size_t>(index)];
                // GetInVehicle takes no car as an argument, so CurrentCar is switched before it is
                // called.
                manager->CurrentCar = own;
                selectedObject = own;
                ClearInterstitialFlag(own);
                manager->GetInVehicle();
                own->SetActive(true);
            } else {
                // The player already sits in this car, so it is just recorded for PlaceCar and the
                // cut-scene camera.
                selectedObject = car;
            }
            break;
        }
        case PlayerStatus::BikeDriving:
            Logger::ShowLog("Bike Status");
            manager->GetoutBike();
            DrawStockCar();
            break;
        case PlayerStatus::Heli:
            Logger::ShowLog("Heli Status");
            manager->GetOutHeli();
            DrawStockCar();
            break;
        case PlayerStatus::Boatmode:
            Logger::ShowLog("Boat Status");
            manager->GetOutBoat();
            DrawStockCar();
            break;
        case PlayerStatus::Trainmode:
            Logger::ShowLog("Train Status");
            manager->GetoutTrain();
            DrawStockCar();
            break;
        case PlayerStatus::WheelMode:
            Logger::ShowLog("Wheel Status");
            manager->LevaeWheel();
            DrawStockCar();
            break;
        default:
            break;
    }
}

// Puts the player into a random car from SomeDefultCars. With an empty list or an empty slot it
// returns early, leaving selectedObject and CurrentCar unchanged.
void MissionManger::DrawStockCar() {
    if (SomeDefultCars.empty()) {
        Logger::ShowLog("No stock car for the mission", true);
        return;
    }
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound: four cars give 0 to 3.
    randomIndex = engine::Engine::current().random().Range(0, static_cast<int>(SomeDefultCars.size()));
    engine::GameObject* car = SomeDefultCars[static_cast<std::size_t>(randomIndex)];
    if (!car) return;
    selectedObject = car;
    car->SetActive(true);
    GameManager* manager = GameManager::Instance;
    manager->CurrentCar = car;
    ClearInterstitialFlag(car);
    manager->GetInVehicle();
}

void MissionManger::SetTransform(engine::Transform*, engine::Transform* DefultCar, bool) {
    StartCoroutine(PlaceCar(DefultCar));
}

// Moves the car to the start point at once, then waits half a second before a cut-scene may begin.
// A missing car or start point skips the move but not the cut-scene.
engine::Routine MissionManger::PlaceCar(engine::Ref<engine::Transform> DefultCar) {
    engine::GameObject* car = selectedObject;
    if (car && DefultCar) {
        car->transform()->SetPosition(DefultCar->position());
        car->transform()->SetRotation(DefultCar->rotation());
        // The rigidbody gets the same pose as the transform, so that physics and the visible
        // object agree on where the car is.
        if (auto* rb = car->GetComponent<engine::Rigidbody>()) {
            rb->SetPosition(DefultCar->position());
            rb->SetRotation(DefultCar->rotation());
        }
    }
    co_await engine::Delay(kCarPlaceWaitMs);
    // The mission is read after the wait, so a change of currentProperty in the meantime counts.
    MissionProperty* mission = currentProperty;
    if (!mission || !mission->isCutScene) co_return;
    // The aim is set before the cut-scene starts, so its first frame already looks at the chosen
    // car.
    if (LookAtTargetSetter* aim = mission->lookAtCar) aim->SetTarget(selectedObject);
    mission->StarCutScene();
}

void MissionManger::StopCar() { StartCoroutine(HoldCar()); }

// Pins the car for kCarHoldMs, 1000 ms, which outlasts the 500 ms PlaceCar waits. It does nothing
// unless the player is driving a car that has a rigidbody.
engine::Routine MissionManger::HoldCar() {
    GameManager* manager = GameManager::Instance;
    if (!manager || manager->TpsStatus != PlayerStatus::CarDriving) co_return;
    engine::Ref<engine::GameObject> car = manager->CurrentCar;
    engine::Ref<engine::Rigidbody> body = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) co_return;
    using C = engine::RigidbodyConstraints;
    // Movement along Y and turning about Y stay free, so the car can still settle onto the ground.
    body->SetConstraints(C::FreezePositionX | C::FreezePositionZ | C::FreezeRotationX |
                         C::FreezeRotationZ);
    co_await engine::Delay(kCarHoldMs);
    // The body is checked again because the car may be gone after the wait.
    if (!body) co_return;
    body->SetConstraints(C::None);
    // Both velocities are cleared after the release, so speed gathered during the hold doesn't
    // carry the car off.
    body->SetVelocity({});
    body->SetAngularVelocity({});
}

void MissionManger::ShowInter(std::string_view Placement) { InterstitialPattern::Show(*this, Placement); }

void MissionManger::LoadInter() { InterstitialPattern::Load(); }

}  // namespace game
