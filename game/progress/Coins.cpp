/*
 * Reads the saved balance, applies a change with saturating arithmetic and writes the result
 * straight back. A purchase is a negative addition, made only after the balance has been checked
 * against the price.
 */
#include "game/progress/Coins.h"

#include <algorithm>
#include <limits>

#include "game/progress/PrefsManager.h"

namespace game::Coins {

std::int32_t Sum(std::int64_t balance, std::int64_t amount) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Both operands fit in 33 bits at most once clamped, so the sum cannot overflow.
    const std::int64_t sum = std::clamp(balance, lo, hi) + std::clamp(amount, 2 * lo, 2 * hi);
    // This clamp makes the narrowing lossless: 2147483600 plus 100 sums to 2147483700 and becomes
    // 2147483647.
    return static_cast<std::int32_t>(std::clamp(sum, lo, hi));
}

std::int32_t Add(std::int64_t amount) {
    const std::int32_t balance = Sum(PrefsManager::GetCoinsValue(), amount);
    PrefsManager::SetCoinsValue(balance);
    return balance;
}

bool TrySpend(std::int64_t price) {
    if (price < 0 || PrefsManager::GetCoinsValue() < price) return false;
    Add(-price);
    return true;
}

}  // namespace game::Coins
