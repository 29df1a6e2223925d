#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace content {

// A scenario or data file of content/, compiled in, by its path below content/
// (e.g. "scenarios/default.scn", "gameplay/data/GamePlay.json").
std::optional<std::string_view> EmbeddedFile(std::string_view path);

// The compiled-in files whose path starts with `folder` (e.g. "scenarios/"), sorted.
std::vector<std::string_view> EmbeddedPaths(std::string_view folder);

}  // namespace content
