/*
 * Numbers the screens from 0 to 30 without gaps and lists their names in the same order, so the
 * shared helpers can turn a screen into text by indexing and find it again from the text's
 * position.
 */
#pragma once
#include <array>

#include "game/shared/EnumNames.h"

namespace game {

// Screens as the screen analytics names them.
enum class ScenesName : int {
    MainMenu = 0,
    DailyReward = 1,
    GamePlay = 2,
    FakeLoading_Menu = 3,
    Exit = 4,
    Setting = 5,
    Store = 6,
    ModeSelection = 7,
    CarSelection = 8,
    SuccessPanel_InSelection = 9,
    NoCash_InSelection = 10,
    TriggerMissionObjective = 11,
    CarPanel_Gameplay = 12,
    FakeLoading_Gameplay = 13,
    Complete = 14,
    Fail = 15,
    Pause = 16,
    RateUs = 17,
    FuelPanel = 18,
    CallingMobile = 19,
    Profile = 20,
    FreeCoinsPanel = 21,
    AdsPanel90Seconds = 22,
    Mobile = 23,
    NoCash_FuelPanel = 24,
    DamagePanel = 25,
    Objective = 26,
    DeadPanel = 27,
    CharacterSelection = 28,
    NoCash_CharacterSelection = 29,
    Success_CharacterSelection = 30,
};

template <>
struct EnumNames<ScenesName> {
    // The size is also the bound that NameOf and EnumFromInt check: 30 gives
    // Success_CharacterSelection, 31 is unnamed. A list shorter than the size still compiles and
    // leaves null pointers at its end, so a new screen needs an entry at the position of its value
    // as well as a larger size.
    static constexpr std::array<const char*, 31> names{
        "MainMenu",
        "DailyReward",
        "GamePlay",
        "FakeLoading_Menu",
        "Exit",
        "Setting",
        "Store",
        "ModeSelection",
        "CarSelection",
        "SuccessPanel_InSelection",
        "NoCash_InSelection",
        "TriggerMissionObjective",
        "CarPanel_Gameplay",
        "FakeLoading_Gameplay",
        "Complete",
        "Fail",
        "Pause",
        "RateUs",
        "FuelPanel",
        "CallingMobile",
        "Profile",
        "FreeCoinsPanel",
        "AdsPanel90Seconds",
        "Mobile",
        "NoCash_FuelPanel",
        "DamagePanel",
        "Objective",
        "DeadPanel",
        "CharacterSelection",
        "NoCash_CharacterSelection",
        "Success_CharacterSelection",
    };
};

}  // namespace game
