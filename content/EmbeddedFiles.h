#pragma once
#include <optional>
#include <string_view>

namespace content {

// A scenario or data file of content/, compiled in, by its path below content/
// (e.g. "scenarios/default.scn", "gameplay/data/GamePlay.json").
std::optional<std::string_view> EmbeddedFile(std::string_view path);

}  // namespace content
