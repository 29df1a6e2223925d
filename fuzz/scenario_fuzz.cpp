#include <string_view>
#include <vector>

#include "app/ScenarioParser.h"
#include "fuzz/FuzzTarget.h"

// The scenario language, whole files and single lines: any text gives commands or errors.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ParseError> errors;
    app::Scenario scenario = app::ScenarioParser::Parse(text, "fuzz.scn", errors);
    (void)scenario;
    const std::size_t newline = text.find('\n');
    app::ScenarioParser::LineResult line = app::ScenarioParser::ParseLine(text.substr(0, newline), 1);
    (void)line;
    return 0;
}
