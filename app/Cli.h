#pragma once
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "content/GameContent.h"
#include "app/Runner.h"

namespace app {

// `citydrive run|shell ...`; returns the exit code (0 ok, 1 an expectation failed, 2 bad
// command line or scenario).
int Main(int argc, const char* const* argv, const content::GameContent& game, std::istream& in,
         std::ostream& out, std::ostream& err, std::uint64_t (*allocationCount)() = nullptr);

// Parses and runs a whole scenario; a scenario with bad lines runs nothing.
int RunScenarioText(const content::GameContent& game, std::string_view text, const std::string& file,
                    RunOptions options, std::ostream& out, std::ostream& err);

// Runs each line of `in` as it arrives; bad lines are reported and skipped. Ends at the end
// of input or at `quit`.
int RunShell(const content::GameContent& game, std::istream& in, RunOptions options, std::ostream& out,
             std::ostream& err);

// The language reference of --help.
const char* LanguageHelp();

}  // namespace app
