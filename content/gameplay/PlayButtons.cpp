#include "content/gameplay/PlayButtons.h"

#include "content/gameplay/HudTemplate.h"
#include "content/gameplay/VehicleTemplate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/gameplay/TpsTriger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "game/progress/PlayerId.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/helicopter/HoldButton.h"
#include "packages/tps/Health.h"
#include "packages/weapons/WeaponLauncher.h"

namespace content {

namespace {

using engine::GameObject;

template <class T>
T* Widget(GameObject& hud, const char* path) {
    engine::Transform* t = hud.transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// A click that reaches `method` on the level manager for as long as it exists.
void OnClick(GameObject& hud, const char* path, game::LevelManager& level, void (game::LevelManager::*method)()) {
    auto* button = Widget<engine::Button>(hud, path);
    if (!button) return;
    engine::Ref<game::LevelManager> target = &level;
    button->onClick.AddListener([target, method] {
        if (game::LevelManager* l = target.get()) (l->*method)();
    });
}

void FireWhileHeld(GameObject& hud, const char* path, game::GameManager& manager) {
    auto* button = Widget<packages::HoldButton>(hud, path);
    if (!button) return;
    engine::Ref<game::GameManager> target = &manager;
    button->onPressed.AddListener([target] {
        if (game::GameManager* m = target.get()) m->ShootRaoket(true);
    });
    button->onReleased.AddListener([target] {
        if (game::GameManager* m = target.get()) m->ShootRaoket(false);
    });
}

void BindDeath(GameObject& character) {
    auto* health = character.GetComponent<packages::Health>();
    auto* triger = character.GetComponent<game::TpsTriger>();
    if (!health || !triger) return;
    engine::Ref<game::TpsTriger> self = triger;
    health->onDead.AddListener([self] {
        game::MissionManger* missions = game::MissionManger::Instance;
        game::UiManagerObject* hud = game::UiManagerObject::instance;
        // Killed in a mission, the mission is lost and the dead panel follows; anywhere
        // else the character's own wasted overlay does the same.
        if (missions && missions->IsMissionTime && hud)
            hud->MainPlayerKill();
        else if (game::TpsTriger* t = self.get())
            t->DeadNowCalled();
    });
}

}  // namespace

void BindPlayButtons(GameObject& hud, game::GameManager& manager, game::LevelManager& level) {
    OnClick(hud, hudpath::CharacterSwitchBtn, level, &game::LevelManager::ChangePlayer);
    OnClick(hud, hudpath::RestCar, level, &game::LevelManager::RestCar);
    OnClick(hud, hudpath::MyPlayer, level, &game::LevelManager::MyPlayer);
    FireWhileHeld(hud, hudpath::RoaketButton, manager);
    FireWhileHeld(hud, hudpath::HeliRoket, manager);
    for (auto& character : level.Characters)
        if (GameObject* c = character.get()) BindDeath(*c);
}

void PlaceTank(GameObject& allCars, const GamePlayData& data, const engine::MaterialPtr& coneMaterial) {
    GarageVehicleSpec spec;
    spec.carId = game::CarIdByName::Tank;
    spec.carName = game::CarNames::Tank;
    spec.parking.position = {-5, 0, -50};
    GameObject* tank = GameObject::Create("Tank", allCars.transform());
    tank->transform()->SetPositionAndRotation(spec.parking.position, spec.parking.rotation());
    BuildGarageVehicle(*tank, spec, data, coneMaterial);
    // A city vehicle: it is there to be taken, not chosen in the garage.
    auto* id = tank->GetComponent<game::PlayerId>();
    id->FirstView = false;
    id->City = true;
    auto* properties = tank->GetComponent<game::VehicleProperties>();
    properties->IsTank = true;
    properties->IsOnInterSitail = false;

    GameObject* turret = GameObject::Create("Turret", tank->transform());
    turret->transform()->SetLocalPosition({0, data.vehicleSize.y + 0.4f, 0});
    auto* launcher = turret->AddComponent<packages::WeaponLauncher>();
    GameObject* muzzle = GameObject::Create("FirePoint", turret->transform());
    muzzle->transform()->SetLocalPosition({0, 0, data.vehicleSize.z / 2 + 1});
    launcher->firePoint = muzzle->transform();
}

}  // namespace content
