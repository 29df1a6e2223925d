#pragma once
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

// Reads optional fields of a JSON configuration into values that already hold their
// defaults. A field of the wrong type or out of range keeps the default and adds a problem
// that names the field by its dotted path; unknown fields are problems too, so a typo does
// not pass silently.
class ConfigReader {
public:
    explicit ConfigReader(std::vector<std::string>& problems) : problems_(problems) {}

    // The object at parent[key], or null (a problem when present but not an object).
    const nlohmann::json* Object(const nlohmann::json& parent, std::string_view key,
                                 std::string_view path);
    void Number(const nlohmann::json& obj, std::string_view key, std::string_view path, double& out,
                double min, double max);
    void Integer(const nlohmann::json& obj, std::string_view key, std::string_view path,
                 std::int64_t& out, std::int64_t min, std::int64_t max);
    void Boolean(const nlohmann::json& obj, std::string_view key, std::string_view path, bool& out);
    void String(const nlohmann::json& obj, std::string_view key, std::string_view path,
                std::string& out, bool allowEmpty = false);
    // A text chosen from `names`; `out` receives the matching value.
    template <class E>
    void Choice(const nlohmann::json& obj, std::string_view key, std::string_view path, E& out,
                std::initializer_list<std::pair<std::string_view, E>> names) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_string()) {
            for (const auto& [name, value] : names)
                if (name == it->template get_ref<const std::string&>()) {
                    out = value;
                    return;
                }
        }
        std::string allowed;
        std::string current;
        for (const auto& [name, value] : names) {
            if (!allowed.empty()) allowed += ", ";
            allowed += '"' + std::string(name) + '"';
            if (value == out) current = name;
        }
        Problem(Join(path, key), "must be one of " + allowed + " (got " + it->dump() + ")",
                '"' + current + '"');
    }
    void Known(const nlohmann::json& obj, std::string_view path,
               std::initializer_list<std::string_view> keys);

    void Problem(const std::string& field, const std::string& what, const std::string& fallback);
    static std::string Join(std::string_view path, std::string_view key);

private:
    std::vector<std::string>& problems_;
};

}  // namespace sdk
