#include "game/menus/LockingManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progress/PrefsManager.h"

namespace game {

void LockingManager::OnEnable() {
    switch (PrefsManager::GetLevelMode()) {
        case 0:
            LockingValue = PrefsManager::GetLevelLocking();
            break;
        case 1:
            LockingValue = PrefsManager::GetSnowLevelLocking();
            break;
        case 2:
            LockingValue = PrefsManager::GetDesertLevelLocking();
            break;
        default:
            break;
    }
    // Both states are set every time: the same buttons serve every level set, so a button
    // opened for one set must close again for a set that has not reached it.
    const bool open = unlocked();
    engine::Transform* t = transform();
    if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(!open);
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->interactable = open;
        button->SetEnabled(open);
    }
}

}  // namespace game
