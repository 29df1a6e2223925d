/*
 * Decides whether event texts are acceptable and, if not, says why in words. The public checks
 * supply a label and limits to three shared helpers: CheckParts for colon-separated ids,
 * CheckLength for plain texts and CheckName for identifiers. Each helper returns at its first
 * failure, and the label opens the message so that it tells which value was wrong. The code keeps
 * no state, so the checks can run on several threads at once.
 */
#include "sdk/analytics/Validation.h"

#include <cstdint>

namespace sdk::analytics {

namespace {

// Explicit ranges keep this to ASCII whatever the locale, and avoid std::isalpha, which is
// undefined for negative char values.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Splits first, then checks the number of parts, then each part from left to right. With a limit
// of 5, "a:b:c:d:e:f" fails on its 6 parts before their content is looked at.
std::string CheckParts(std::string_view text, std::string_view what, std::size_t maxParts) {
    if (text.empty()) return std::string(what) + " is empty";
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(
            start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        // The text after the last colon is pushed before leaving the loop, so "a:b:" gives three
        // parts and fails with "part 3 is empty".
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() > maxParts)
        return std::string(what) + " has " + std::to_string(parts.size()) + " parts (at most " +
               std::to_string(maxParts) + ")";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string part = std::string(what) + " part " + std::to_string(i + 1);
        if (parts[i].empty()) return part + " is empty";
        if (parts[i].size() > 64) return part + " is longer than 64 characters";
        for (char c : parts[i]) {
            static constexpr std::string_view kAllowed = " -_.()!?";
            if (!IsLetter(c) && !IsDigit(c) && kAllowed.find(c) == std::string_view::npos)
                return part + " contains " + Quote(std::string_view(&c, 1)) +
                       " (allowed: letters, digits, spaces and -_.()!?)";
        }
    }
    return {};
}

// Limits length only; the characters themselves are not examined. A text of exactly `max` passes.
std::string CheckLength(std::string_view text, std::string_view what, std::size_t max) {
    if (text.empty()) return std::string(what) + " is empty";
    if (text.size() > max)
        return std::string(what) + " is longer than " + std::to_string(max) + " characters";
    return {};
}

std::string CheckName(std::string_view name, std::string_view what) {
    if (name.empty()) return std::string(what) + " is empty";
    if (name.size() > 40) return std::string(what) + " is longer than 40 characters";
    // Reading name[0] relies on the empty test above.
    if (!IsLetter(name[0])) return std::string(what) + " does not start with a letter";
    for (char c : name)
        if (!IsLetter(c) && !IsDigit(c) && c != '_')
            return std::string(what) + " contains " + Quote(std::string_view(&c, 1)) +
                   " (allowed: letters, digits and '_')";
    // substr shortens to the name's own length, so "ga" is simply unequal to "ga_" and passes,
    // while "ga_x" is rejected. The comparison is case-sensitive.
    for (std::string_view reserved : {"firebase_", "google_", "ga_"})
        if (name.substr(0, reserved.size()) == reserved)
            return std::string(what) + " starts with the reserved prefix " + Quote(reserved);
    return {};
}

}  // namespace

std::string CheckDesignEventId(std::string_view id) {
    return CheckParts(id, "event id", 5);
}

std::string CheckProgression(std::string_view progression) {
    return CheckParts(progression, "progression", 3);
}

std::string CheckAdSdkName(std::string_view name) {
    return CheckLength(name, "ad SDK name", 32);
}

std::string CheckAdPlacement(std::string_view placement) {
    return CheckLength(placement, "ad placement", 64);
}

std::string CheckEventName(std::string_view name) {
    return CheckName(name, "event name");
}

std::string CheckEventParameters(const std::vector<EventParameter>& parameters) {
    if (parameters.size() > 25)
        return std::to_string(parameters.size()) + " parameters (at most 25)";
    for (const auto& p : parameters) {
        // The label carries the quoted name, so the reason identifies which of the parameters
        // failed.
        std::string why = CheckName(p.name, "parameter name " + Quote(p.name));
        if (!why.empty()) return why;
        // get_if gives null for the numeric alternatives, so the length limit applies to text
        // values only.
        if (const auto* text = std::get_if<std::string>(&p.value); text && text->size() > 100)
            return "parameter " + Quote(p.name) + " has a value longer than 100 characters";
    }
    return {};
}

}  // namespace sdk::analytics
