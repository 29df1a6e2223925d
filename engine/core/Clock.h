#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

// Engine clocks count integer nanosecond ticks so that runs repeat exactly and long runs
// do not drift. Time values handed to game code are derived from ticks.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000'000;

// Durations mostly arrive as floats, and a float is a hair off the decimal it was written
// as (0.02f is 0.0199999995 s, 0.04f is 0.0399999991 s), so rounding each to ticks on its
// own would make a 0.04 s frame fall one tick short of two 0.02 s steps. A value that a
// float holds exactly therefore counts as the shortest decimal that reads back as that
// float: frame times, scaled frame times, fixed steps and waits all meet on the same ticks,
// and whole multiples stay whole.
inline double DecimalValue(double seconds) {
    const float single = static_cast<float>(seconds);
    if (static_cast<double>(single) != seconds || !std::isfinite(single)) return seconds;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, single);
    double decimal = seconds;
    std::from_chars(text, written.ptr, decimal);
    return decimal;
}

inline Ticks SecondsToTicks(double seconds) { return static_cast<Ticks>(std::llround(DecimalValue(seconds) * 1e9)); }
inline double TicksToSeconds(Ticks ticks) { return static_cast<double>(ticks) / 1e9; }

// The clocks the scheduler reads in a routine pass.
struct ClockReading {
    Ticks scaled = 0;
    Ticks unscaled = 0;
    std::uint64_t frame = 0;
};

}  // namespace engine
