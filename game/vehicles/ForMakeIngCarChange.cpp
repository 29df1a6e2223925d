/*
 * Sets the front and rear camber of the player's car inside a trigger zone and puts them back to 0
 * afterwards. The trigger callbacks react to a player-tagged collider but take the car itself from
 * the hub. Entering stores that car in carController, and Update watches the stored car each frame
 * until it is no longer the one being driven.
 */
#include "game/vehicles/ForMakeIngCarChange.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Logger.h"
#include "game/progress/GameConstant.h"

namespace game {

namespace {

// Returns null without a hub, without a current car, or when the controller is not on the car's
// own object, so callers have to test the result.
packages::CarController* CurrentCarController() {
    GameManager* hub = GameManager::Instance;
    engine::GameObject* car = hub ? hub->CurrentCar.get() : nullptr;
    return car ? car->GetComponent<packages::CarController>() : nullptr;
}

// The tag alone is not enough: the hub must also report CarDriving, so a player-tagged collider in
// any other status is ignored.
bool PlayerDriving(engine::Collider* other) {
    GameManager* hub = GameManager::Instance;
    return other && other->gameObject()->CompareTag(GameConstant::Tag_Player) && hub &&
           hub->TpsStatus == PlayerStatus::CarDriving;
}

void NoController(engine::Collider* other) {
    Logger::ShowLog({"Car physics controller not found on the root object of ", other->gameObject()->name()}, true);
}

}  // namespace

void ForMakeIngCarChange::SetCamber(packages::CarController& car, float camber) {
    car.frontCamber = camber;
    car.rearCamber = camber;
}

void ForMakeIngCarChange::OnTriggerEnter(engine::Collider* other) {
    // This test has to come before the log line, which already reads the collider's name.
    if (!other) return;
    Logger::ShowLog({"Trigger entered by: ", other->gameObject()->name()});
    if (!PlayerDriving(other)) return;
    if (packages::CarController* car = CurrentCarController()) {
        carController = car;
        SetCamber(*car, kCamber);
        Logger::ShowLog({"Car camber adjusted for: ", other->gameObject()->name()});
    } else {
        NoController(other);
    }
}

void ForMakeIngCarChange::OnTriggerExit(engine::Collider* other) {
    if (!PlayerDriving(other)) return;
    if (packages::CarController* car = CurrentCarController()) {
        SetCamber(*car, 0);
        Logger::ShowLog({"Car camber adjusted for: ", other->gameObject()->name()});
        // Only the car being left is forgotten. If another one is stored, Update finds that it is
        // not the current car and resets it.
        if (carController.get() == car) carController = nullptr;
    } else {
        NoController(other);
    }
}

void ForMakeIngCarChange::OnDisable() {
    // Update does not run while the component is off, so the reset is done here, on the hub's
    // current car.
    packages::CarController* car = CurrentCarController();
    if (car && car->enabled()) SetCamber(*car, 0);
}

void ForMakeIngCarChange::Update() {
    packages::CarController* car = carController.get();
    if (!car) return;
    // Getting out inside the zone sends no exit: the parked car would keep its camber.
    GameManager* hub = GameManager::Instance;
    // The watch ends when the hub is gone, the status is no longer CarDriving, or the hub's
    // current car is a different one.
    const bool stillDriven = hub && hub->TpsStatus == PlayerStatus::CarDriving && CurrentCarController() == car;
    if (stillDriven) return;
    SetCamber(*car, 0);
    // Forgetting the car makes this a single reset; the next frame returns at the null test above.
    carController = nullptr;
}

}  // namespace game
