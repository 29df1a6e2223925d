#pragma once
#include <array>

#include "game/shared/EnumNames.h"

namespace game {

// The ad format as analytics reports it.
enum class AdType : int {
    Banners = 0,
    Mrec = 1,
    Interstitial = 2,
    Rewarded = 3,
    AppOpen = 4,
    RewardedInterstitial = 5,
};

template <>
struct EnumNames<AdType> {
    static constexpr std::array<const char*, 6> names{
        "Banners", "Mrec", "Interstitial", "Rewarded", "AppOpen", "RewardedInterstitial",
    };
};

}  // namespace game
