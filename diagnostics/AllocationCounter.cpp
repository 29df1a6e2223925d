/*
 * Counts heap allocations by taking the place of the C allocation functions and operator new, and
 * can print the call stack of the next few. The C replacements call Count and then forward to
 * glibc's own allocator. Operator new goes through Allocate or AllocateAligned into the C
 * functions, so just one of the two levels counts, as CITYDRIVE_COUNT_NEW selects. The counters
 * are shared by all threads.
 */
#include "diagnostics/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#else
#include <execinfo.h>
#include <unistd.h>
#endif

namespace {
// Both counters are constant-initialised, so allocations made before main, during other static
// initialisation, are counted too.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<int> g_stacksLeft{0};
// Printing a stack may allocate itself (the unwinder loads on first use): that one is not traced.
thread_local bool t_printing = false;

// The text goes straight to descriptor 2, because printf or backtrace_symbols could allocate in
// the middle of an allocation.
void PrintStack() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    __sanitizer_print_stack_trace();
#else
    void* frames[48];
    const int n = ::backtrace(frames, 48);
    static const char kHeader[] = "allocation at:\n";
    (void)!::write(2, kHeader, sizeof kHeader - 1);
    ::backtrace_symbols_fd(frames, n, 2);
#endif
}

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // The load keeps the common case free of a second write. fetch_sub then settles races: if two
    // threads both read 1, one gets 1 back and prints, the other gets 0 and does not. t_printing
    // is tested first, so a nested allocation uses up no stack.
    if (g_stacksLeft.load(std::memory_order_relaxed) > 0 && !t_printing &&
        g_stacksLeft.fetch_sub(1, std::memory_order_relaxed) > 0) {
        t_printing = true;
        PrintStack();
        t_printing = false;
    }
}
}  // namespace

namespace diagnostics {
std::uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void printAllocationStacks(int count) { g_stacksLeft.store(count, std::memory_order_relaxed); }
}  // namespace diagnostics

// Without a sanitizer (which owns malloc), every malloc, calloc and realloc counts, whoever
// calls it (Bullet, the C++ library, operator new); with one, operator new counts alone.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CITYDRIVE_COUNT_NEW 1
#else
#define CITYDRIVE_COUNT_NEW 0
extern "C" {
// Calling malloc from its own replacement would recurse, hence these glibc entry points.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count();
    void* p = __libc_memalign(alignment, size);
    // The error is the return value; *out is left untouched.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif

namespace {
void* Allocate(std::size_t size) {
    if (CITYDRIVE_COUNT_NEW) Count();
    // malloc(0) may return null, which operator new would take for a failure, so zero asks for one
    // byte.
    return std::malloc(size == 0 ? 1 : size);
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (CITYDRIVE_COUNT_NEW) Count();
    const std::size_t a = static_cast<std::size_t>(alignment);
    void* p = nullptr;
    // posix_memalign wants at least pointer alignment: with 8-byte pointers, 4 is raised to 8.
    if (::posix_memalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size == 0 ? 1 : size) != 0)
        return nullptr;
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = AllocateAligned(size, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) { return operator new(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
// free takes blocks from malloc and posix_memalign alike, so every form of delete here can ignore
// size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
