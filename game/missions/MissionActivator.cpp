/*
 * Measures the distance to the player every three seconds and switches the mission object on or
 * off to match.
 */
#include "game/missions/MissionActivator.h"

#include "engine/core/Time.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"

namespace game {

void MissionActivator::Update() {
    timeCheck -= engine::Time::deltaTime();
    if (timeCheck > 0) return;
    timeCheck = kCheckSeconds;
    GameManager* manager = GameManager::Instance;
    // In any other state Player keeps its last transform, so the distance is measured to the car
    // or character used before.
    if (manager && manager->TpsStatus == PlayerStatus::CarDriving && manager->CurrentCar)
        Player = manager->CurrentCar->transform();
    else if (manager && manager->TpsStatus == PlayerStatus::ThirdPerson && LevelManager::Instance &&
             LevelManager::Instance->TpsPlayer)
        Player = LevelManager::Instance->TpsPlayer->transform();
    engine::Transform* player = Player;
    engine::GameObject* mission = Mission;
    if (!player || !mission) return;
    Distance = (transform()->position() - player->position()).magnitude();
    // The limit itself counts as far: at 149.9 the mission shows, at 150 it hides. The activeSelf
    // tests limit SetActive to real changes.
    if (Distance < DistanceToShowMission && !mission->activeSelf()) mission->SetActive(true);
    else if (Distance >= DistanceToShowMission && mission->activeSelf()) mission->SetActive(false);
}

void MissionActivator::TakeFirstChild() {
    if (!GetChild) return;
    // Cleared first, so the step runs once per request. A child named "Ramp" becomes Mission, is
    // hidden, and renames this object "Ramp_Mission".
    GetChild = false;
    if (transform()->childCount() == 0) return;
    engine::GameObject* child = transform()->GetChild(0)->gameObject();
    Mission = child;
    child->SetActive(false);
    gameObject()->SetName(child->name() + "_Mission");
}

}  // namespace game
