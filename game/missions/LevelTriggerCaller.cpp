/*
 * Offers a mission when the player's body enters a tagged zone. The zone's tag selects a mission
 * list, a saved counter and the panel's icon and text; the chosen mission becomes the manager's
 * currentProperty, which other mission code reads. Leaving the zone closes the panel but keeps
 * that choice.
 */
#include "game/missions/LevelTriggerCaller.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PrefsManager.h"

namespace game {
namespace {

// The saved counter picks the mission; a counter at or past the end starts the list over.
MissionProperty* Choose(const std::vector<engine::Ref<MissionProperty>>& list, int total,
                        std::int32_t (*get)(), void (*set)(std::int32_t)) {
    int counter = get();
    // With a total of 10, a saved 10 is stored back as 0 and the first mission is returned.
    if (counter >= total || counter < 0) {
        set(0);
        counter = 0;
    }
    // The total is set apart from the list's length, so a counter below it can still lie outside
    // the list: total 10 with 8 entries and counter 8 gives null, and the saved counter stays as
    // it is.
    if (counter >= static_cast<int>(list.size())) {
        Logger::ShowLog("Mission " + std::to_string(counter) + " is not in the list", true);
        return nullptr;
    }
    return list[static_cast<std::size_t>(counter)];
}

}  // namespace

void LevelTriggerCaller::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()) return;
    // The component sits on the player, so the other collider is the zone and its tag is the one
    // to test.
    engine::GameObject* zone = other->gameObject();
    MissionManger* missions = MissionManger::Instance;
    UiManagerObject* ui = UiManagerObject::instance;
    if (!missions) return;
    MissionProperty* mission = nullptr;
    std::string icon;
    std::string text;
    if (zone->CompareTag(GameConstant::Tag_MegaRamp)) {
        mission = Choose(missions->MegaRampMissions, missions->TotalMission,
                         &PrefsManager::GetCurrentMegaRampMission,
                         &PrefsManager::SetCurrentMegaRampMission);
        // The comma makes both assignments depend on the null check; without a UI both strings
        // stay empty.
        if (ui) icon = ui->MegaRampLvlIcon, text = ui->MegaRampLvlTaxt;
    } else if (zone->CompareTag(GameConstant::Tag_CheckPointHunt)) {
        mission = Choose(missions->CheckPointMission, missions->TotalMission,
                         &PrefsManager::GetCurrentCheckPointMission,
                         &PrefsManager::SetCurrentCheckPointMission);
        if (ui) icon = ui->CheckpointLvlIcon, text = ui->CheckpointLvlTaxt;
    } else {
        return;
    }
    if (!mission) return;
    // Set before the UI check, so the mission is selected even when no panel can be shown. A null
    // choice has already returned, leaving the previous mission in place.
    missions->currentProperty = mission;
    if (!ui) return;
    if (ui->ObjectivePannelForOpenWorld) ui->ObjectivePannelForOpenWorld->SetActive(true);
    if (ui->ObjectiveImage) ui->ObjectiveImage->sprite = icon;
    if (ui->ObjectiveTextForOpenWorld) ui->ObjectiveTextForOpenWorld->text = text;
    if (ui->MissionRewardText) ui->MissionRewardText->text = std::to_string(mission->LevelReward);
}

void LevelTriggerCaller::OnTriggerExit(engine::Collider* other) {
    // Runs before the tag check, so leaving any trigger at all puts time back to normal speed.
    engine::Time::SetTimeScale(1);
    if (!other || !other->gameObject()) return;
    engine::GameObject* zone = other->gameObject();
    if (!zone->CompareTag(GameConstant::Tag_MegaRamp) && !zone->CompareTag(GameConstant::Tag_CheckPointHunt))
        return;
    if (UiManagerObject* ui = UiManagerObject::instance; ui && ui->ObjectivePannelForOpenWorld)
        ui->ObjectivePannelForOpenWorld->SetActive(false);
}

}  // namespace game
