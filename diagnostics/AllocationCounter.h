#pragma once
#include <cstdint>

namespace diagnostics {
// Heap allocations made through the global operator new since the process started. Linking
// this library replaces operator new, so only the executable and the benchmarks link it;
// the engine, the game and the tests never see the hook.
std::uint64_t allocationCount();
}  // namespace diagnostics
