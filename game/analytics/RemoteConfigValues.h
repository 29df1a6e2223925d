#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/analytics/AnalyticsManager.h"

namespace sdk::remoteconfig {
class RemoteConfig;
}

namespace game {

// The remote values that steer the ads, holding the built-in values until a fetch succeeds.
// A key the server lacks, or sends as something that is not of its type, keeps the value
// held: a half-configured server must not switch the ads (and the phone actions) off.
struct RemoteConfigValues {
    static constexpr std::string_view AdFrequencyTimeKey = "AdFrequencyTime";
    static constexpr std::string_view SpecialOfferTimerKey = "SpecialOfferTimerKey";
    static constexpr std::string_view UpdateVersionCodeKey = "UpdateVersionCode";

    // Interstitials, the combined show, banners and app-open ads only while true.
    bool ServeAds = true;
    // Minimum seconds between interstitials; 0 lifts the limit. A server value is clamped
    // to 0..kMaxAdFrequencyTime.
    std::int64_t AdFrequencyTime = 20;
    static constexpr std::int64_t kMaxAdFrequencyTime = 600;
    // Seconds; reported only.
    std::int64_t SpecialOfferTime = 90;
    // Minimum build number; none until a fetch succeeds.
    std::optional<std::int64_t> UpdateVersionCode;

    // Reads the activated values when the last fetch succeeded; otherwise keeps what is held
    // and returns false. The ads switch lives under the key the scene names.
    bool Apply(const sdk::remoteconfig::RemoteConfig& config, std::string_view adsSwitchKey);

    // The running build is older than the remote minimum (unknown builds never are).
    bool UpdateRequired(std::optional<std::int64_t> buildNumber) const;

    // The values as the remote-configuration event reports them.
    AnalyticsManager::Parameters EventParameters() const;
};

}  // namespace game
