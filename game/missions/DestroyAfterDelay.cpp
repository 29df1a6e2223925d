#include "game/missions/DestroyAfterDelay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "game/motorbike/VelomarkBikeController.h"
#include "packages/car/CarController.h"
#include "packages/tps/Health.h"
#include "game/progress/GameConstant.h"

namespace game {

void DestroyAfterDelay::Start() {
    // A living enemy stays until it is killed: counting from start would remove it, and count
    // its kill, whether or not anyone killed it.
    if (!GetComponent<packages::Health>()) ScheduleRemoval();
}

void DestroyAfterDelay::Update() {
    if (scheduled) return;
    // Polled, as a run-over marks the enemy dead without raising the health's death event.
    if (packages::Health* health = GetComponent<packages::Health>(); health && health->isDead()) ScheduleRemoval();
}

void DestroyAfterDelay::ScheduleRemoval() {
    if (scheduled || delay <= 0) return;
    scheduled = true;
    Invoke(&DestroyAfterDelay::DestroyNow, delay);
}

void DestroyAfterDelay::DestroyNow() {
    if (onDestroy) onDestroy();
    engine::Destroy(gameObject());
}

void DestroyAfterDelay::AddKillCount() {
    MissionManger* missions = MissionManger::Instance;
    if (!missions || !missions->IsMissionTime) return;
    MissionProperty* mission = missions->currentProperty;
    // A mission that counts no kills has a TotalKill of 0: one enemy down would pass it.
    if (!mission || !mission->IsShootingLvl) return;
    mission->CurrnetKill += 1;
    mission->UpdateShootingValues();
    if (mission->CurrnetKill >= mission->TotalKill)
        if (UiManagerObject* ui = UiManagerObject::instance) ui->MissionPassedCall();
}

void DestroyAfterDelay::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    GameManager* manager = GameManager::Instance;
    if (!other || !manager || !other->CompareTag(GameConstant::Tag_Player)) return;
    bool fast = false;
    engine::GameObject* vehicle = manager->CurrentCar;
    if (manager->TpsStatus == PlayerStatus::CarDriving && vehicle) {
        auto* car = vehicle->GetComponentInChildren<packages::CarController>();
        fast = car && car->speed() >= kCarRunOverSpeed;
    } else if (manager->TpsStatus == PlayerStatus::BikeDriving && vehicle) {
        auto* bike = vehicle->GetComponentInChildren<Velomark::VelomarkBikeController>();
        fast = bike && bike->localBikeVelocity().magnitude() >= kBikeRunOverSpeed;
    }
    if (!fast) return;
    if (auto* health = GetComponent<packages::Health>()) health->SetDead(true);
}

}  // namespace game
