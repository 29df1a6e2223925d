#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Levenshtein distance, for "did you mean" hints.
std::size_t EditDistance(std::string_view a, std::string_view b);
// The candidate nearest to `word` (the first of equals), or empty when there are none.
std::string Closest(std::string_view word, const std::vector<std::string>& candidates);
// A finite decimal number, all of `text`.
std::optional<double> ParseNumber(std::string_view text);
std::string Quote(std::string_view text);

}  // namespace app
