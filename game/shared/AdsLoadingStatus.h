/*
 * Defines the states of an ad slot and the text for each.
 */
#pragma once
#include <array>

#include "game/shared/EnumNames.h"

namespace game {

// State of one ad slot.
enum class AdsLoadingStatus : int {
    NotLoaded = 0,
    Loading = 1,
    Loaded = 2,
    NoInventory = 3,
};

template <>
struct EnumNames<AdsLoadingStatus> {
    // Order must follow the enum: index 2 holds "Loaded".
    static constexpr std::array<const char*, 4> names{
        "NotLoaded",
        "Loading",
        "Loaded",
        "NoInventory",
    };
};

}  // namespace game
