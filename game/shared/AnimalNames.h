/*
 * Lists the companion species with a matching table of their names.
 */
#pragma once
#include <array>

#include "game/shared/EnumNames.h"

namespace game {

// Companion species; analytics receives the name.
enum class AnimalNames : int {
    German_Shepherd = 0,
    Fox = 1,
    Wolf = 2,
    Bear = 3,
    Cheetah = 4,
    SheepDog = 5,
    // The table repeats this spelling; correcting it there would change the name analytics
    // receives.
    HippoTamus = 6,
    Rabbit = 7,
    Comodo_dragon = 8,
    Penguin = 9,
    Crocodile = 10,
    Hyena = 11,
};

template <>
struct EnumNames<AnimalNames> {
    // Position is the enum value, so index 7 must stay "Rabbit".
    static constexpr std::array<const char*, 12> names{
        "German_Shepherd", "Fox",    "Wolf",          "Bear",    "Cheetah",   "SheepDog",
        "HippoTamus",      "Rabbit", "Comodo_dragon", "Penguin", "Crocodile", "Hyena",
    };
};

}  // namespace game
