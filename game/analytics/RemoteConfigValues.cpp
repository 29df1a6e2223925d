/*
 * Copies fetched settings into typed fields, key by key, and answers questions from them. BoolOf
 * and IntegerOf return nothing for an absent or unreadable value, so Apply overwrites a field only
 * when it has a usable one. UpdateRequired and EventParameters read whatever is held, built-in or
 * fetched.
 */
#include "game/analytics/RemoteConfigValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "sdk/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

using sdk::remoteconfig::ConfigValue;
using sdk::remoteconfig::ValueSource;

std::string Lower(std::string text) {
    // The cast matters: std::tolower is undefined for negative char values other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The value the server sent for the key, if it sent one that reads as the type; a key it
// lacks or a value that is not of the type keeps what is held.
std::optional<bool> BoolOf(const ConfigValue& value) {
    if (value.source() == ValueSource::Static) return std::nullopt;
    const std::string text = Lower(value.stringValue());
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (text == yes) return true;
    for (const char* no : {"0", "false", "f", "no", "n", "off"})
        if (text == no) return false;
    // Text outside both lists, such as "2" or an empty string, is neither true nor false.
    return std::nullopt;
}

std::optional<std::int64_t> IntegerOf(const ConfigValue& value) {
    if (value.source() == ValueSource::Static) return std::nullopt;
    const std::string& text = value.stringValue();
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number that fits: "20" reads as 20, while "20s", " 20", "+20", an
    // empty text and an overflowing number all give nothing.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace

bool RemoteConfigValues::Apply(const sdk::remoteconfig::RemoteConfig& config,
                               std::string_view adsSwitchKey) {
    if (config.info().lastFetchStatus != sdk::remoteconfig::LastFetchStatus::Success) return false;
    if (auto v = BoolOf(config.GetValue(adsSwitchKey))) ServeAds = *v;
    // A server value of 900 is held as 600, and -5 as 0.
    if (auto v = IntegerOf(config.GetValue(AdFrequencyTimeKey)))
        AdFrequencyTime = std::clamp<std::int64_t>(*v, 0, kMaxAdFrequencyTime);
    if (auto v = IntegerOf(config.GetValue(SpecialOfferTimerKey))) SpecialOfferTime = *v;
    if (auto v = IntegerOf(config.GetValue(UpdateVersionCodeKey))) UpdateVersionCode = *v;
    return true;
}

bool RemoteConfigValues::UpdateRequired(std::optional<std::int64_t> buildNumber) const {
    // Needs both numbers, and an equal build passes: with a minimum of 12, build 11 must update
    // and build 12 need not.
    return buildNumber && UpdateVersionCode && *UpdateVersionCode > *buildNumber;
}

AnalyticsManager::Parameters RemoteConfigValues::EventParameters() const {
    // A minimum that was never set is reported as 0.
    return {
        {"ServeAds", ServeAds ? "True" : "False"},
        {"AdFrequencyTime", std::to_string(AdFrequencyTime)},
        {"SpecialOfferTimerKey", std::to_string(SpecialOfferTime)},
        {"UpdateVersionCode", std::to_string(UpdateVersionCode.value_or(0))},
    };
}

}  // namespace game
