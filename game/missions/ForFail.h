#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A fall zone: a player on foot, on a bike or in a boat falling in is wasted and the level
// restarts. Fires once per scene load.
class ForFail : public engine::Behaviour {
public:
    static constexpr double kRestartSeconds = 2;

    void OnTriggerEnter(engine::Collider* other) override;
    void CallRestart();

    bool fired() const { return IsGo; }

private:
    bool IsGo = false;
};

}  // namespace game
