/*
 * Pairs the mission kinds with their text by position: names[i] must spell the enumerator whose
 * value is i, so NameOf(Racing) reads names[3] and gives "Racing".
 */
#pragma once
#include <array>

#include "game/shared/EnumNames.h"

namespace game {

// Kinds of mission the portals offer.
enum class MissionType : int {
    MegaRamp = 0,
    Demolish = 1,
    ColorCube = 2,
    Racing = 3,
    CheckPoint = 4,
    PoliceEscape = 5,
    GangstersKill = 6,
};

template <>
struct EnumNames<MissionType> {
    static constexpr std::array<const char*, 7> names{
        "MegaRamp",   "Demolish",     "ColorCube",     "Racing",
        "CheckPoint", "PoliceEscape", "GangstersKill",
    };
};

}  // namespace game
