#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// The one way the program reads JSON from outside (configuration files, remote values, data
// files): text nested deeper than kMaxDepth is refused before it is parsed, since printing or
// copying such a value recurses once per level and a hostile file would overflow the stack.
namespace JsonInput {

inline constexpr int kMaxDepth = 64;

// False with `error` set ("nested deeper than 64 levels", or the parser's message) when the
// text is not a JSON value within the limit; `out` is then left null.
bool Parse(std::string_view text, nlohmann::json& out, std::string& error);

// The depth of the deepest array or object (0 for a scalar); strings are skipped, so
// brackets inside them do not count. Stops counting past `limit`.
int Depth(std::string_view text, int limit = kMaxDepth);

}  // namespace JsonInput
}  // namespace engine
