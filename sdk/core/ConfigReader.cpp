/*
 * Reads typed fields from a JSON object into variables that already hold their defaults. A missing
 * key leaves the variable alone without a report; a value that fails its test also leaves it
 * alone, but Problem adds a line with the field's dotted path, the value found and the one kept.
 * Object fetches nested objects for further reads, and Known reports keys outside the caller's
 * list. Reading carries on after a problem, so one pass can collect several.
 */
#include "sdk/core/ConfigReader.h"

#include <cmath>
#include <sstream>

namespace sdk {

namespace {
// Stream formatting drops trailing zeros: 0.3 prints as "0.3", where std::to_string would give
// "0.300000".
std::string Text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

std::string ConfigReader::Join(std::string_view path, std::string_view key) {
    // At the top level there is no path, so the key stands alone without a leading dot; path "a"
    // with key "b" gives "a.b".
    if (path.empty()) return std::string(key);
    std::string out(path);
    out += '.';
    out += key;
    return out;
}

void ConfigReader::Problem(const std::string& field, const std::string& what,
                           const std::string& fallback) {
    std::string line = field + ": " + what;
    if (!fallback.empty()) line += "; using " + fallback;
    problems_.push_back(std::move(line));
}

// Null covers both an absent key and a value of the wrong type, but only the second is reported.
// The pointer refers into `parent`, so it must not outlive it.
const nlohmann::json* ConfigReader::Object(const nlohmann::json& parent, std::string_view key,
                                           std::string_view path) {
    auto it = parent.find(key);
    if (it == parent.end()) return nullptr;
    if (!it->is_object()) {
        Problem(Join(path, key), "must be an object (got " + it->dump() + ")", "the defaults");
        return nullptr;
    }
    return &*it;
}

void ConfigReader::Number(const nlohmann::json& obj, std::string_view key, std::string_view path,
                          double& out, double min, double max) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_number()) {
        double v = it->get<double>();
        // Both bounds are inclusive. With a range of 0 to 1 and 0.5 in `out`, a value of 2 is
        // reported as "must be a number from 0 to 1 (got 2); using 0.5".
        if (std::isfinite(v) && v >= min && v <= max) {
            out = v;
            return;
        }
    }
    Problem(Join(path, key),
            "must be a number from " + Text(min) + " to " + Text(max) + " (got " + it->dump() + ")",
            Text(out));
}

void ConfigReader::Integer(const nlohmann::json& obj, std::string_view key, std::string_view path,
                           std::int64_t& out, std::int64_t min, std::int64_t max) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // Tests the JSON type, not the value: 3.0 is parsed as floating point and reported, although
    // it is whole.
    if (it->is_number_integer()) {
        bool fits = it->is_number_unsigned()
                        ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                        : (it->get<std::int64_t>() >= min && it->get<std::int64_t>() <= max);
        if (fits) {
            out = it->get<std::int64_t>();
            return;
        }
    }
    Problem(Join(path, key),
            "must be an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                " (got " + it->dump() + ")",
            std::to_string(out));
}

void ConfigReader::Boolean(const nlohmann::json& obj, std::string_view key, std::string_view path,
                           bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // No conversion is attempted, so 1 or "true" is reported rather than read as true.
    if (it->is_boolean()) {
        out = it->get<bool>();
        return;
    }
    Problem(Join(path, key), "must be true or false (got " + it->dump() + ")",
            out ? "true" : "false");
}

void ConfigReader::String(const nlohmann::json& obj, std::string_view key, std::string_view path,
                          std::string& out, bool allowEmpty) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // The type test must come first, because get_ref throws on a value that is not a string.
    if (it->is_string() && (allowEmpty || !it->get_ref<const std::string&>().empty())) {
        out = it->get<std::string>();
        return;
    }
    Problem(Join(path, key),
            std::string(allowEmpty ? "must be a text" : "must be a non-empty text") + " (got " +
                it->dump() + ")",
            '"' + out + '"');
}

// `keys` must list every field the caller reads from this object; one left out is reported as
// unknown even though it was used. Only this level is examined, so nested objects need their own
// call.
void ConfigReader::Known(const nlohmann::json& obj, std::string_view path,
                         std::initializer_list<std::string_view> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || k == it.key();
        if (!known) Problem(Join(path, it.key()), "unknown field, ignored", "");
    }
}

}  // namespace sdk
