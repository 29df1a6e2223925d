#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace game {

// A level button that opens once the current level set has unlocked its level. Its second
// child is the lock overlay.
class LockingManager : public engine::Behaviour {
public:
    std::int32_t ID = 1;

    void OnEnable() override;
    bool unlocked() const { return LockingValue >= ID; }

private:
    std::int32_t LockingValue = 0;
};

}  // namespace game
