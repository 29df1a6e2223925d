#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk::analytics {

// The rules the real services apply before they accept an event. Each check returns an
// empty text when the real service accepts the value, otherwise the reason it drops it.

// Design event ids: 1 to 5 non-empty parts separated by ':', each at most 64 characters of
// letters, digits, spaces and -_.()!?
std::string CheckDesignEventId(std::string_view id);
// Progression texts: 1 to 3 parts, each by the same rule as a design id part.
std::string CheckProgression(std::string_view progression);
// 1 to 32 characters.
std::string CheckAdSdkName(std::string_view name);
// 1 to 64 characters.
std::string CheckAdPlacement(std::string_view placement);

using ParameterValue = std::variant<std::string, std::int64_t, double>;
struct EventParameter {
    std::string name;
    ParameterValue value;
};

// Event and parameter names: 1 to 40 letters, digits and '_', starting with a letter, not
// starting with "firebase_", "google_" or "ga_".
std::string CheckEventName(std::string_view name);
// At most 25 parameters, names by the event-name rule, text values at most 100 characters.
std::string CheckEventParameters(const std::vector<EventParameter>& parameters);

}  // namespace sdk::analytics
