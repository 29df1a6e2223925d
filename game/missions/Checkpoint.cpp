/*
 * Keeps a keyed list of callbacks and runs them, in the order they were added, when the player's
 * collider enters.
 */
#include "game/missions/Checkpoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Logger.h"
#include "game/progress/GameConstant.h"

namespace game {

// A key may be added twice: both entries run, and one Remove drops both.
void Checkpoint::Add(int key, Callback callback) {
    CheckpointActivated.push_back({key, std::move(callback)});
}

void Checkpoint::Remove(int key) {
    std::erase_if(CheckpointActivated, [key](const Entry& e) { return e.key == key; });
}

void Checkpoint::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag(GameConstant::Tag_Player))
        return;
    Logger::ShowLog("Activate");
    // A callback may unsubscribe itself or move on to the next checkpoint.
    std::vector<Entry> callbacks = CheckpointActivated;
    // Walks the copy, so a callback removed by an earlier one still runs this time.
    for (Entry& e : callbacks)
        if (e.callback) e.callback();
}

}  // namespace game
