/*
 * Scans the raw text for bracket nesting first and hands it to the nlohmann parser only if it is
 * shallow enough. Refusals and parser exceptions both reach the caller as false with a message.
 */
#include "engine/io/JsonInput.h"

#include <nlohmann/json.hpp>

namespace engine::JsonInput {

int Depth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // One past the limit is enough for Parse to refuse: 65 for a limit of 64.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    out = nullptr;
    if (Depth(text) > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        out = nullptr;
        return false;
    }
    return true;
}

}  // namespace engine::JsonInput
