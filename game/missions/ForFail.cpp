/*
 * Shows the wasted screen when the player enters in one of three movement modes, then restarts
 * through the UI after a delay.
 */
#include "game/missions/ForFail.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/progress/GameConstant.h"

namespace game {

void ForFail::OnTriggerEnter(engine::Collider* other) {
    GameManager* manager = GameManager::Instance;
    // IsGo blocks a second collider or a re-entry from scheduling another restart.
    if (!manager || IsGo || !other || !other->gameObject()) return;
    const PlayerStatus mode = manager->TpsStatus;
    // Other modes leave before IsGo is set, so a later entry on foot still counts.
    if (mode != PlayerStatus::Boatmode && mode != PlayerStatus::ThirdPerson &&
        mode != PlayerStatus::BikeDriving)
        return;
    if (!other->gameObject()->CompareTag(GameConstant::Tag_Player)) return;
    if (UiManagerObject* ui = UiManagerObject::instance) {
        ui->HideGamePlay();
        if (ui->wasted) ui->wasted->SetActive(true);
    }
    Invoke(&ForFail::CallRestart, kRestartSeconds);
    IsGo = true;
}

void ForFail::CallRestart() {
    // Looked up afresh, as this runs two seconds after the trigger.
    UiManagerObject* ui = UiManagerObject::instance;
    if (!ui) return;
    if (ui->wasted) ui->wasted->SetActive(false);
    ui->Restart();
}

}  // namespace game
