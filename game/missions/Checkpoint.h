#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

// One checkpoint trigger of a checkpoint mission; the player passing it runs the callbacks.
class Checkpoint : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    struct Entry {
        int key;
        Callback callback;
    };

    // Keyed so a subscriber can take its own callback off again.
    std::vector<Entry> CheckpointActivated;

    void Add(int key, Callback callback);
    void Remove(int key);

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
