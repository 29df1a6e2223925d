#pragma once
#include <cstdint>
#include <vector>

namespace game {

// One garage vehicle's statistics, a percentage per statistic bar.
struct Specification {
    std::vector<std::int32_t> Values;
};

}  // namespace game
