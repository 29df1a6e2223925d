#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Turns a water effect upside down shortly after it appears, keeping its heading and roll.
class PlayWater : public engine::Behaviour {
public:
    static constexpr double kDelaySeconds = 2;

    void Start() override;

private:
    void Flip();
};

}  // namespace game
