/*
 * Runs one level from its start to its single ending. Start places the player and car and shows
 * the first gate; Update counts the clock down, while Passed, called by the gates, moves next_
 * along. Whichever finishes first sets over_, after which both return at once, so a level cannot
 * be both failed and completed.
 */
#include "content/levels/LevelGoal.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MoneyCounterAdd.h"
#include "game/progress/Coins.h"

namespace content {

namespace {

void Place(engine::GameObject* go, engine::Transform* at) {
    if (!go || !at) return;
    go->transform()->SetPositionAndRotation(at->position(), at->rotation());
    // Velocities are cleared so that a moved body does not carry its old motion on from the new
    // place.
    if (auto* body = go->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
}

}  // namespace

void LevelGoal::Start() {
    remaining_ = timeLimit;
    if (game::LevelManager* level = game::LevelManager::Instance) {
        Place(level->TpsPlayer, playerStart);
        Place(level->SelectedPlayer, carStart);
    }
    if (engine::Text* text = objectiveText) text->text = objective;
    ShowGate();
    ShowTime();
    if (game::UiManagerObject* ui = game::UiManagerObject::instance) ui->ShowObjective(objective);
}

void LevelGoal::Update() {
    if (over_) return;
    // The panel is tested before any time is taken off, so reading the objective costs none.
    game::UiManagerObject* ui = game::UiManagerObject::instance;
    // The clock waits while the objective is being read.
    if (ui && ui->ObjectivePannel && ui->ObjectivePannel->activeInHierarchy()) return;
    remaining_ -= engine::Time::deltaTime();
    ShowTime();
    if (remaining_ > 0) return;
    remaining_ = 0;
    over_ = true;
    game::Logger::ShowLog("Level failed: out of time");
    if (ui) ui->ShowFail();
}

// Only the expected gate counts, so a repeated or out-of-order entry changes nothing. With two
// gates, gate 0 moves next_ to 1 and shows gate 1; gate 1 moves it to 2, which is the size, and
// the level is complete.
void LevelGoal::Passed(int gate) {
    if (over_ || gate != next_) return;
    ++next_;
    if (next_ < static_cast<int>(gates.size())) {
        ShowGate();
        return;
    }
    over_ = true;
    ShowGate();
    game::Coins::Add(reward);
    game::Logger::ShowLog("Level complete: reward " + std::to_string(reward));
    if (game::UiManagerObject* ui = game::UiManagerObject::instance) {
        ui->ShowComplete();
        // The complete panel counts (and may double) the level's reward.
        if (engine::GameObject* panel = ui->Complete)
            if (auto* counter = panel->GetComponent<game::MoneyCounterAdd>()) counter->SetEarned(reward);
    }
}

void LevelGoal::ShowGate() {
    // At most one gate is active: the one at next_, or none once the level is over.
    for (std::size_t i = 0; i < gates.size(); ++i)
        if (engine::GameObject* gate = gates[i]) gate->SetActive(!over_ && static_cast<int>(i) == next_);
}

void LevelGoal::ShowTime() {
    // Rounded up, so 12.3 seconds left reads 13 and the last part of a second still reads 1.
    if (engine::Text* text = timeText) text->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
}

}  // namespace content
