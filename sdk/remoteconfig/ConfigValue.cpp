/*
 * Turns JSON into text and parses that text anew on each typed read, accepting a number only when
 * the whole text is consumed.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sdk::remoteconfig {

std::string ConfigValue::TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

bool ConfigValue::booleanValue() const {
    std::string lower = text_;
    // Taking unsigned char keeps bytes above 127 within the range std::tolower accepts.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" ||
           lower == "on";
}

std::int64_t ConfigValue::longValue() const {
    std::int64_t v = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    // Tried before the double, which would round large integers beyond 2^53.
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec == std::errc() && ptr == end) return v;
    // "30.0" is an integer too.
    double d = doubleValue();
    // The bound lies below 2^63, so the cast cannot overflow; "30.5" and "1e19" read as 0.
    if (d == std::trunc(d) && std::abs(d) < 9.2e18) return static_cast<std::int64_t>(d);
    return 0;
}

double ConfigValue::doubleValue() const {
    if (text_.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(text_.c_str(), &end);
    // Rejects "12px" as well as infinities and NaN, so longValue works on a finite number.
    if (end != text_.c_str() + text_.size() || !std::isfinite(v)) return 0;
    return v;
}

}  // namespace sdk::remoteconfig
