#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk::remoteconfig {

// Static: the key is neither fetched nor among the defaults, and reads false, 0 or empty.
enum class ValueSource { Static, Default, Remote };

// A value is kept as text, as the service sends it, and converted when read; text that
// does not convert reads as false or 0.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
    // The text of a JSON value: strings as they are, other values in their JSON form.
    static std::string TextOf(const nlohmann::json& value);

    // "1", "true", "t", "yes", "y", "on" in any case; anything else is false.
    bool booleanValue() const;
    std::int64_t longValue() const;
    double doubleValue() const;
    const std::string& stringValue() const { return text_; }
    ValueSource source() const { return source_; }

    bool operator==(const ConfigValue&) const = default;

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

}  // namespace sdk::remoteconfig
