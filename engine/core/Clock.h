#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

// Engine clocks count integer nanosecond ticks so that runs repeat exactly and long runs
// do not drift. Time values handed to game code are derived from ticks.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000'000;

// Durations mostly arrive as floats, and a float is a hair off the decimal it was written
// as (0.02f is 0.0199999995 s, 0.04f is 0.0399999991 s), so rounding each to ticks on its
// own would make a 0.04 s frame fall one tick short of two 0.02 s steps. A value that a
// float holds exactly therefore counts as the decimal with the fewest places that reads
// back as that float: frame times, scaled frame times, fixed steps and waits all meet on
// the same ticks, and whole multiples stay whole.
inline double DecimalValue(double value) {
    const float single = static_cast<float>(value);
    if (static_cast<double>(single) != value || !std::isfinite(single)) return value;
    // Nine significant digits always read back; cheap enough for every duration a frame
    // meets.
    constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    for (const double scale : kPowers) {
        const double decimal = std::round(value * scale) / scale;
        if (static_cast<float>(decimal) == single) return decimal;
    }
    return value;
}

inline Ticks SecondsToTicks(double seconds) { return static_cast<Ticks>(std::llround(DecimalValue(seconds) * 1e9)); }
inline double TicksToSeconds(Ticks ticks) { return static_cast<double>(ticks) / 1e9; }

// The longest span any input (a scenario, the command line, an SDK configuration) may name:
// far beyond any session, and small enough that a clock plus it stays far from overflowing.
inline constexpr double kMaxInputSeconds = 1e9;  // about 31 years

// The one conversion for seconds that come from outside: empty for NaN, infinities and
// magnitudes above kMaxInputSeconds, which SecondsToTicks would overflow or wrap.
inline std::optional<Ticks> CheckedSecondsToTicks(double seconds) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxInputSeconds) return std::nullopt;
    return SecondsToTicks(seconds);
}
// The last float duration converted and its ticks: a frame's step, cap and scale rarely
// change, so the conversion runs only when they do.
struct TickMemo {
    float seconds = -1;
    Ticks ticks = -1;
    Ticks operator()(float s) {
        if (s != seconds || ticks < 0) {
            seconds = s;
            ticks = SecondsToTicks(s);
        }
        return ticks;
    }
};

// The clocks the scheduler reads in a routine pass.
struct ClockReading {
    Ticks scaled = 0;
    Ticks unscaled = 0;
    std::uint64_t frame = 0;
};

}  // namespace engine
