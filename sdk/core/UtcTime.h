#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// A moment of the simulated wall clock, in milliseconds since 1970-01-01T00:00:00Z.
struct UtcTime {
    std::int64_t millis = 0;

    // "2025-01-01 00:00:05Z" (milliseconds shown only when not zero).
    std::string ToString() const;
    auto operator<=>(const UtcTime&) const = default;
};

}  // namespace sdk
