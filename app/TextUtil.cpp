/*
 * Helpers for reading numbers and wording messages. Closest runs EditDistance against each
 * candidate and leaves it to the caller to decide whether the winner is near enough.
 */
#include "app/TextUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row replaces the full table: row[j] is the distance from the part of a read so far to
    // the first j characters of b. From "ab" to "b" it goes {0,1}, {1,1}, {2,1}, giving 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before being overwritten, as the next column needs it as its diagonal.
            std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Closest(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    std::size_t bestDistance = 0;
    for (const auto& c : candidates) {
        std::size_t d = EditDistance(word, c);
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    return best ? *best : std::string{};
}

std::optional<double> ParseNumber(std::string_view text) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Refuses trailing characters such as "5m", and also "inf" and "nan", which from_chars itself
    // accepts.
    if (text.empty() || ec != std::errc{} || p != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

}  // namespace app
