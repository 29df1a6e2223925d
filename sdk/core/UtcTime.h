#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// A moment of the simulated wall clock, in milliseconds since 1970-01-01T00:00:00Z.
struct UtcTime {
    // 2024-01-01T00:00:00Z: a fixed start, so reported times repeat from run to run.
    static constexpr std::int64_t kDefaultStart = 1'704'067'200'000;

    std::int64_t millis = 0;

    // "2024-01-01 00:00:05Z" (milliseconds shown only when not zero).
    std::string ToString() const;
    auto operator<=>(const UtcTime&) const = default;
};

}  // namespace sdk
