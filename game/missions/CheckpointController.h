#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/missions/Checkpoint.h"

namespace game {

// The checkpoint chain of a checkpoint mission: only the checkpoint to pass next is shown.
class CheckpointController : public engine::Behaviour {
public:
    static constexpr double kEffectSeconds = 1.5;
    static constexpr float kEffectAhead = 3;

    std::vector<engine::Ref<Checkpoint>> CheckpointsList;
    engine::Ref<Checkpoint> CurrentCheckpoint;
    std::int32_t CheckpointId = 0;

    void OnEnable() override;
    void SetCurrentCheckpoint(Checkpoint* checkpoint);
    void CheckpointActivated();
    void EffectOff();

private:
    int key() const { return static_cast<int>(id().index); }
    void Unsubscribe();
};

}  // namespace game
