/*
 * Copies fetched remote settings into plain fields, answers whether the running build is too old,
 * and turns the fields into event parameters.
 */
#include "game/analytics/RemoteConfigValues.h"

#include <string>

#include "sdk/remoteconfig/RemoteConfig.h"

namespace game {

bool RemoteConfigValues::Apply(const sdk::remoteconfig::RemoteConfig& config,
                               std::string_view adsSwitchKey) {
    // Checked before the first assignment, so a failed fetch leaves all four fields as they were.
    if (config.info().lastFetchStatus != sdk::remoteconfig::LastFetchStatus::Success) return false;
    ServeAds = config.GetValue(adsSwitchKey).booleanValue();
    AdFrequencyTime = config.GetValue(AdFrequencyTimeKey).longValue();
    SpecialOfferTime = config.GetValue(SpecialOfferTimerKey).longValue();
    UpdateVersionCode = config.GetValue(UpdateVersionCodeKey).longValue();
    return true;
}

bool RemoteConfigValues::UpdateRequired(std::optional<std::int64_t> buildNumber) const {
    // With a minimum of 12, build 11 gives true and build 12 gives false; if either number is
    // absent the result is false.
    return buildNumber && UpdateVersionCode && *UpdateVersionCode > *buildNumber;
}

AnalyticsManager::Parameters RemoteConfigValues::EventParameters() const {
    return {
        {"ServeAds", ServeAds ? "True" : "False"},
        {"AdFrequencyTime", std::to_string(AdFrequencyTime)},
        {"SpecialOfferTimerKey", std::to_string(SpecialOfferTime)},
        {"UpdateVersionCode", std::to_string(UpdateVersionCode.value_or(0))},
    };
}

}  // namespace game
