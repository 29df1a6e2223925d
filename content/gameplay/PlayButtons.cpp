/*
 * Connects the HUD's buttons and the characters' deaths to the level and game managers. Each
 * widget is looked up by its path below the HUD, and its listener keeps a Ref to the target that
 * it checks again when the event fires. Nothing here removes a listener, so a second
 * BindPlayButtons call on the same objects would add a second set.
 */
#include "content/gameplay/PlayButtons.h"

#include "content/gameplay/HudTemplate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/gameplay/TpsTriger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "packages/helicopter/HoldButton.h"
#include "packages/tps/Health.h"

namespace content {

namespace {

using engine::GameObject;

template <class T>
T* Widget(GameObject& hud, const char* path) {
    // Null stands both for a missing path and for an object without a T, so callers need a single
    // check.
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

// Press sends true and release sends false to the same call, so both listeners are needed for each
// hold.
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
    // Both instances are read at the moment of death, not now, so a mission or HUD that appears
    // after binding still counts. A mission without a HUD falls to the second branch.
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

}  // namespace content
