#pragma once
#include <array>

#include "game/shared/EnumNames.h"

namespace game {

// The player's current mode; only the vehicle switches change it.
enum class PlayerStatus : int {
    ThirdPerson = 0,
    CarDriving = 1,
    BikeDriving = 2,
    Heli = 3,
    Boatmode = 4,
    Trainmode = 5,
    WheelMode = 6,
};

template <>
struct EnumNames<PlayerStatus> {
    static constexpr std::array<const char*, 7> names{
        "ThirdPerson", "CarDriving", "BikeDriving", "Heli", "Boatmode", "Trainmode", "WheelMode",
    };
};

}  // namespace game
