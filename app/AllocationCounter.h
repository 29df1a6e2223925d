#pragma once
#include <cstdint>

namespace app {
// Heap allocations through the global operator new so far. Only the executable replaces
// operator new; the library and the tests never see the hook.
std::uint64_t AllocationCount();
}  // namespace app
