#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenario.h"

namespace app {

struct ParseError {
    int line = 0;
    std::string message;
};

// The scenario language: one command per line, `#` starts a comment outside quotes, words
// are separated by blanks and "double quotes" (with \" and \\) keep blanks in one word.
class ScenarioParser {
public:
    static constexpr double kWaitUntilTimeout = 10;
    static constexpr double kWalkRadius = 2;
    static constexpr double kWalkTimeout = 60;
    static constexpr double kDriveRadius = 6;
    static constexpr double kDriveTimeout = 120;
    // How near the player `count` looks without `within`.
    static constexpr double kCountRadius = 100;
    // How long a `drag` takes without `seconds`.
    static constexpr double kDragSeconds = 0.5;

    struct LineResult {
        std::optional<Command> command;  // empty for a blank or comment line
        std::optional<std::string> error;
    };
    static LineResult ParseLine(std::string_view text, int line);

    // Every line of `text`; every bad line adds an error.
    static Scenario Parse(std::string_view text, std::string file, std::vector<ParseError>& errors);
};

}  // namespace app
