/*
 * Builds one saved level as objects under a single "Level" root. PlaceLevel looks the level up by
 * set and number, copies its objective, time and reward into a LevelGoal, and gives that goal its
 * start points, trigger gates and two text labels. Each gate holds the goal and its own index, so
 * after this function returns the gates report to the goal and the goal runs the level.
 */
#include "content/levels/LevelContent.h"

#include <string>

#include "content/levels/LevelData.h"
#include "content/levels/LevelGate.h"
#include "content/levels/LevelGoal.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/progress/PrefsManager.h"

namespace content {

namespace {

using engine::GameObject;

// The object is a bare marker: LevelGoal later reads the position and rotation to put a player or
// car there.
engine::Transform* Point(const std::string& name, GameObject* parent, const Pose& pose) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetPositionAndRotation(pose.position, pose.rotation());
    return go->transform();
}

engine::Text* Label(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent->transform())->AddComponent<engine::Text>();
}

}  // namespace

void PlaceLevel(GameObject& hud) {
    using game::PrefsManager;
    if (PrefsManager::GetGameMode() != "challange") return;
    const auto& data = Levels();
    if (!data) return;
    // The set is counted from 0 and the level from 1, so mode 1 with number 3 is the third entry
    // of the second set.
    const int mode = PrefsManager::GetLevelMode();
    const int number = PrefsManager::GetCurrentLevel();
    // Set before the lookup, so it holds even when the number has no level. A set of 10 levels
    // gives 11.
    if (auto* ui = hud.GetComponent<game::UiManagerObject>())
        // Next after the set's last level goes back to the menu.
        ui->TotalLevels = data->Count(mode) + 1;
    const LevelSpec* spec = data->Find(mode, number);
    if (!spec) {
        game::Logger::ShowLog("No level " + std::to_string(number) + " in level set " +
                                  std::to_string(mode),
                              true);
        return;
    }
    GameObject* root = GameObject::Create("Level");
    // The goal's fields are filled only after it is added, so its Start has to run after this
    // function is done.
    auto* goal = root->AddComponent<LevelGoal>();
    goal->objective = spec->objective;
    goal->timeLimit = spec->time;
    goal->reward = spec->reward;
    goal->playerStart = Point("PlayerStart", root, data->playerStart);
    goal->carStart = Point("CarStart", root, data->carStart);
    for (std::size_t i = 0; i < spec->gates.size(); ++i) {
        GameObject* gate = GameObject::Create("Gate_" + std::to_string(i + 1), root->transform());
        gate->transform()->SetPosition(spec->gates[i]);
        auto* zone = gate->AddComponent<engine::SphereCollider>();
        zone->SetIsTrigger(true);
        zone->SetRadius(data->gateRadius);
        auto* trigger = gate->AddComponent<LevelGate>();
        trigger->goal = goal;
        // Indices follow the order of the data and match positions in goal->gates: "Gate_1" has
        // index 0. LevelGoal compares this index with the gate it expects next.
        trigger->index = static_cast<int>(i);
        gate->SetActive(i == 0);
        goal->gates.push_back(gate);
    }
    GameObject* canvas = GameObject::Create("LevelCanvas", root->transform());
    canvas->AddComponent<engine::Canvas>();
    goal->objectiveText = Label("Objective", canvas);
    goal->timeText = Label("Time", canvas);
}

}  // namespace content
