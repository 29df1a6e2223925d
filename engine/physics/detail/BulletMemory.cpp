#include "engine/physics/detail/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block on a free list stays poisoned (but for its link), so a use after free still shows.
#define CITYDRIVE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CITYDRIVE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CITYDRIVE_POISON(p, n) ((void)(p), (void)(n))
#define CITYDRIVE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::physics_detail {

namespace {

// Each block carries a header before the memory handed out; its size class says which list
// it returns to (or kLarge: straight back to the C library). 16 bytes keep the alignment
// malloc gives, and Bullet aligns within the block itself.
constexpr std::uint32_t kMagic = 0x62756c6c;
constexpr std::uint32_t kLarge = 0xffffffff;
constexpr int kClasses = 10;  // 16 bytes to 8 KiB
struct alignas(16) Header {
    std::uint32_t magic;
    std::uint32_t sizeClass;
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_mutex;
FreeBlock* g_free[kClasses] = {};

std::uint32_t ClassOf(std::size_t size) {
    std::size_t capacity = 16;
    for (std::uint32_t c = 0; c < kClasses; ++c, capacity <<= 1)
        if (size <= capacity) return c;
    return kLarge;
}

void* Allocate(std::size_t size) {
    const std::uint32_t sizeClass = ClassOf(size);
    if (sizeClass != kLarge) {
        std::lock_guard lock(g_mutex);
        if (FreeBlock* block = g_free[sizeClass]) {
            g_free[sizeClass] = block->next;
            CITYDRIVE_UNPOISON(block, std::size_t{16} << sizeClass);
            return block;
        }
    }
    const std::size_t payload = sizeClass == kLarge ? size : std::size_t{16} << sizeClass;
    // Through operator new, so allocation counters see each fresh block in every build.
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + payload, std::nothrow));
    if (!header) return nullptr;
    header->magic = kMagic;
    header->sizeClass = sizeClass;
    return header + 1;
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    if (header->magic != kMagic || header->sizeClass == kLarge) {
        ::operator delete(header);
        return;
    }
    std::lock_guard lock(g_mutex);
    const std::size_t payload = std::size_t{16} << header->sizeClass;
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = g_free[header->sizeClass];
    g_free[header->sizeClass] = block;
    CITYDRIVE_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), payload - sizeof(FreeBlock));
}

// Before main, so no block Bullet frees was allocated another way.
const bool g_installed = [] {
    btAlignedAllocSetCustom(&Allocate, &Free);
    return true;
}();

}  // namespace

void EnsureBulletMemoryPool() { (void)g_installed; }

}  // namespace engine::physics_detail
