#pragma once
#include <array>

#include "game/shared/EnumNames.h"

namespace game {

// Install source reported by the attribution event.
enum class AttributionType : int {
    Organic = 0,
    GoogleAds = 1,
    Mintegral = 2,
};

template <>
struct EnumNames<AttributionType> {
    static constexpr std::array<const char*, 3> names{
        "Organic",
        "GoogleAds",
        "Mintegral",
    };
};

}  // namespace game
