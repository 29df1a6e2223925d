#pragma once
#include <cstdint>

namespace game {

// Every change to the saved coin balance goes through here. The balance is a 32-bit entry,
// so sums saturate at its limits instead of wrapping (a wrapped sum would also be undefined
// behaviour in C++).
namespace Coins {

// Adds `amount` (negative takes away), saturating; returns the new balance.
std::int32_t Add(std::int64_t amount);
// Takes `price` when the balance covers it. A negative price is refused: it would pay.
bool TrySpend(std::int64_t price);
// The saturated sum of a balance and an amount.
std::int32_t Sum(std::int64_t balance, std::int64_t amount);

}  // namespace Coins
}  // namespace game
