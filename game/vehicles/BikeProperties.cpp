/*
 * Keeps a motorbike either parked or ridden by switching one set of objects and colliders in
 * opposite directions. The bike wakes parked, changeColide makes it ridden and BikeLevave parks it
 * again. Collisions and triggers both lead to Touched, which makes the player leave the bike in
 * water.
 */
#include "game/vehicles/BikeProperties.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/GameManager.h"
#include "game/motorbike/CameraController.h"
#include "game/progress/GameConstant.h"

namespace game {

namespace {

void SetColliderOn(engine::GameObject* go, bool on) {
    if (!go) return;
    if (engine::Collider* c = go->GetComponent<engine::Collider>()) c->SetEnabled(on);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void BikeProperties::Awake() { Parked(true); }

void BikeProperties::BikeLevave() {
    // The camera's effects are switched off before Parked deactivates the rig that holds them;
    // otherwise they would still be active when the rig is next shown.
    if (CameraAngle) {
        if (auto* camera = CameraAngle->GetComponentInChildren<Velomark::CameraController>(true)) {
            if (camera->LeftParticle) camera->LeftParticle->gameObject()->SetActive(false);
            if (camera->RightParticle) camera->RightParticle->gameObject()->SetActive(false);
            SetActive(camera->WindEffect.get(), false);
        }
    }
    Parked(true);
}

void BikeProperties::changeColide() { Parked(false); }

void BikeProperties::Parked(bool parked) {
    SetColliderOn(BackTyer.get(), parked);
    SetColliderOn(FronTyer.get(), parked);
    SetActive(CameraAngle.get(), !parked);
    SetActive(Biker.get(), !parked);
    SetActive(Audios.get(), !parked);
    SetActive(TpsTrigger.get(), parked);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(parked);
}

void BikeProperties::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) Touched(collision.collider->gameObject());
}

void BikeProperties::OnTriggerEnter(engine::Collider* other) {
    if (other) Touched(other->gameObject());
}

void BikeProperties::Touched(engine::GameObject* other) {
    GameManager* manager = GameManager::Instance;
    if (!manager || !other->CompareTag(GameConstant::Tag_Water)) return;
    // The mode belongs to the player, not to this bike: water contact is ignored while the player
    // walks or drives something else.
    if (manager->TpsStatus != PlayerStatus::BikeDriving) return;
    manager->GetoutBike();
    if (manager->CurrentCar) manager->CurrentCar->SetActive(false);
}

}  // namespace game
