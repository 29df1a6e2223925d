/*
 * Checks the guards around JSON from outside: a nesting limit applied to the text before it is
 * parsed, and conversion of numbers to int that refuses whatever does not fit. ToInt reports a
 * refusal as an empty optional, IntOf as an exception, and both must agree on every case.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/io/JsonInput.h"

namespace {

using nlohmann::json;

// Gives for example [[[]]] for 3, which is valid JSON at any depth from 1 up.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonInput, RefusesTextNestedDeeperThanTheLimitBeforeParsingIt) {
    json out;
    std::string error;
    EXPECT_TRUE(engine::JsonInput::Parse(Nested(64), out, error)) << error;
    EXPECT_FALSE(engine::JsonInput::Parse(Nested(65), out, error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    // out still held the array from the successful parse, so a refusal has to reset it and not
    // just leave it alone.
    EXPECT_TRUE(out.is_null());
    // A million levels would overflow the stack of anything that walks the value.
    EXPECT_FALSE(engine::JsonInput::Parse(Nested(1 << 20), out, error));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(engine::JsonInput::Parse("{\"a\": \"" + Nested(100) + "\"}", out, error)) << error;
}

TEST(JsonInput, ReadsAnIntOnlyWhereTheNumberHasOne) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"500", 500},          {"-3", -3},          {"2147483647", kMax},  {"-2147483648", kMin},
        {"2.9", 2},            {"-2.9", -2},        {"500.0", 500},        {"2147483648", std::nullopt},
        {"1e300", std::nullopt}, {"-1e300", std::nullopt}, {"18446744073709551615", std::nullopt},
        {"\"7\"", std::nullopt}, {"true", std::nullopt}, {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        // Parsed with the library directly, so that only the conversion is under test.
        const json value = json::parse(c.text);
        EXPECT_EQ(engine::JsonInput::ToInt(value), c.expected) << c.text;
        if (c.expected)
            EXPECT_EQ(engine::JsonInput::IntOf(value), *c.expected) << c.text;
        else
            EXPECT_THROW(engine::JsonInput::IntOf(value), std::runtime_error) << c.text;
    }
}

}  // namespace
