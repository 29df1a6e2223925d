/*
 * Formats a millisecond count as a UTC date and time with integer arithmetic alone, so time zone
 * settings play no part.
 */
#include "sdk/core/UtcTime.h"

#include <cstdio>

namespace sdk {

std::string UtcTime::ToString() const {
    std::int64_t ms = millis;
    // Rounds down, so `rest` is not negative before 1970 either: -1 ms gives day -1 and
    // 23:59:59.999.
    std::int64_t days = ms >= 0 ? ms / 86'400'000 : -((-ms + 86'399'999) / 86'400'000);
    std::int64_t rest = ms - days * 86'400'000;
    // Civil date from a day count (H. Hinnant's algorithm).
    std::int64_t z = days + 719'468;
    // Eras are 400 years of 146'097 days, counted from 0000-03-01 so that a leap day ends its
    // year. Day 19'723 gives z 739'191, era 5, doe 8706, yoe 23, doy 306 and mp 10, hence
    // 2024-01-01.
    std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    std::int64_t doe = z - era * 146'097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they fall in the next calendar year.
    std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

    int h = static_cast<int>(rest / 3'600'000);
    int m = static_cast<int>(rest / 60'000 % 60);
    int s = static_cast<int>(rest / 1000 % 60);
    int milli = static_cast<int>(rest % 1000);
    char buf[128];
    if (milli)
        std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02d:%02d:%02d.%03dZ",
                      static_cast<long long>(year), static_cast<long long>(month),
                      static_cast<long long>(day), h, m, s, milli);
    else
        std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02d:%02d:%02dZ",
                      static_cast<long long>(year), static_cast<long long>(month),
                      static_cast<long long>(day), h, m, s);
    return buf;
}

}  // namespace sdk
