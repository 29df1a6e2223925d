#pragma once
#include <cstdint>

namespace diagnostics {
// Heap allocations since the process started, on every thread: malloc, calloc, realloc and
// aligned allocations (so Bullet's and the C library's count too) and every form of operator
// new; under a sanitizer, which owns malloc, operator new only. Linking this library
// replaces them, so only the executable and the benchmarks link it; the engine, the game and
// the tests never see the hook.
std::uint64_t allocationCount();
// The next `count` counted allocations print their call stack on stderr (0 stops it early):
// a test that finds a warm frame allocating says where.
void printAllocationStacks(int count);
}  // namespace diagnostics
