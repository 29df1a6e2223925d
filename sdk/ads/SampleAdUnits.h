#pragma once

namespace sdk::ads {

// The SDK's published sample units: always filled with test ads, never paid. Meant for
// development builds, in place of a game's own units.
namespace SampleAdUnits {
inline constexpr const char* kApplicationId = "sample-app~0000000000";
inline constexpr const char* kBanner = "sample/banner";
inline constexpr const char* kInterstitial = "sample/interstitial";
inline constexpr const char* kRewarded = "sample/rewarded";
inline constexpr const char* kRewardedInterstitial = "sample/rewarded-interstitial";
inline constexpr const char* kAppOpen = "sample/app-open";
}  // namespace SampleAdUnits

}  // namespace sdk::ads
