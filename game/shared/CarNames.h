/*
 * Numbers the vehicle models from 0 to 55 without gaps and pairs them with a name table in the
 * same order.
 */
#pragma once
#include <array>

#include "game/shared/EnumNames.h"

namespace game {

// Vehicle models. The name (not the number) keys a vehicle's saved health.
enum class CarNames : int {
    // The number in the name runs one ahead of the value, up to Car32 = 31.
    Car1 = 0,
    Car2 = 1,
    Car3 = 2,
    Car4 = 3,
    Car5 = 4,
    Car6 = 5,
    Car7 = 6,
    Car8 = 7,
    Car9 = 8,
    Car10 = 9,
    Car11 = 10,
    Car12 = 11,
    Car13 = 12,
    Car14 = 13,
    Car15 = 14,
    Car16 = 15,
    Car17 = 16,
    Car18 = 17,
    Car19 = 18,
    Car20 = 19,
    Car21 = 20,
    Car22 = 21,
    Car23 = 22,
    Car24 = 23,
    Car25 = 24,
    Car26 = 25,
    Car27 = 26,
    Car28 = 27,
    Car29 = 28,
    Car30 = 29,
    Car31 = 30,
    Car32 = 31,
    MonsterCar = 32,
    Jeep = 33,
    Jeep2 = 34,
    Truck = 35,
    Truck2 = 36,
    Tank = 37,
    // Variants sit here, away from Car17 = 16, so the earlier values keep their places.
    Car17_2 = 38,
    Car17_3 = 39,
    Car16_2 = 40,
    Car21_2 = 41,
    T_Bus = 42,
    T_Car1 = 43,
    T_Car2 = 44,
    T_Car3 = 45,
    T_Car4 = 46,
    T_Car5 = 47,
    T_Car6 = 48,
    Fire_Truck = 49,
    Lifter = 50,
    Cren = 51,
    monstervan = 52,
    nnocar = 53,
    roadroler = 54,
    SandTruck = 55,
};

// Saved health depends on these texts: changing one makes that vehicle read the default again.
template <>
struct EnumNames<CarNames> {
    // A new model needs its name at the matching index and a larger size. With too few names the
    // last entries would be null pointers; with too many the code does not compile.
    static constexpr std::array<const char*, 56> names{
        "Car1",       "Car2",   "Car3",   "Car4",       "Car5",       "Car6",      "Car7",
        "Car8",       "Car9",   "Car10",  "Car11",      "Car12",      "Car13",     "Car14",
        "Car15",      "Car16",  "Car17",  "Car18",      "Car19",      "Car20",     "Car21",
        "Car22",      "Car23",  "Car24",  "Car25",      "Car26",      "Car27",     "Car28",
        "Car29",      "Car30",  "Car31",  "Car32",      "MonsterCar", "Jeep",      "Jeep2",
        "Truck",      "Truck2", "Tank",   "Car17_2",    "Car17_3",    "Car16_2",   "Car21_2",
        "T_Bus",      "T_Car1", "T_Car2", "T_Car3",     "T_Car4",     "T_Car5",    "T_Car6",
        "Fire_Truck", "Lifter", "Cren",   "monstervan", "nnocar",     "roadroler", "SandTruck",
    };
};

}  // namespace game
