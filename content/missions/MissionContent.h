#pragma once
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/gameplay/GameManager.h"
#include "game/missions/MissionManger.h"

namespace content {

inline constexpr const char* kMissionDataFile = "missions/data/Missions.json";

// Builds the open world's missions, as read from content/missions/data/Missions.json, into the
// scene being built: the mission portals under a root "AllMissionTrigger" (which becomes
// `manager.AllMissionTrigger`), and the checkpoint, mega-ramp and shooting missions, inactive,
// under `missions`' object, filling the two lists and `TotalMission`. The shooting missions
// follow the checkpoint missions in their list and register their gangster template with the
// engine. `stockCars`, when given,
// become the cars a mission draws for a player who is not driving a usable car.
// Unreadable data is logged and places nothing.
void PlaceMissions(game::MissionManger& missions, game::GameManager& manager,
                   const std::vector<engine::Ref<engine::GameObject>>& stockCars = {});

// Every vehicle the player can take (cars but road traffic, motorbikes, helicopters, boats)
// opens a mission portal's offer when driven into it, as the walking character does.
void OfferMissionsToVehicles();

// The shooting missions placed under `missions`' object, in data order.
std::vector<engine::Ref<game::MissionProperty>> ShootingMissions(const game::MissionManger& missions);

// The same from data text; `origin` names it in the log. False when the text is unreadable.
bool PlaceMissionsFrom(std::string_view dataText, std::string_view origin,
                       game::MissionManger& missions, game::GameManager& manager,
                       const std::vector<engine::Ref<engine::GameObject>>& stockCars = {});

}  // namespace content
