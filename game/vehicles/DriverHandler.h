#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The driver seated in a vehicle: of `Drivers`, one model per character, only the current
// character's is shown. It lives on the vehicle's driver object, which is shown at every
// get-in, so each get-in picks the driver afresh.
class DriverHandler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Drivers;
    std::int32_t CurrentDriver = 0;

    void OnEnable() override;

    // The walking character's number; -1 while there is none.
    static std::int32_t CurrentCharacterNumber();
};

}  // namespace game
