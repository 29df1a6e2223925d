/*
 * Recycles routine frames through per-thread pools, logs exceptions that end a routine, and builds
 * the wait objects routines suspend on. Allocate and Free map a size to a class and share that
 * class's ring of idle frames; sizes beyond the last class go straight to the heap. The wait
 * functions only fill in a WaitSpec and wrap it in an awaiter.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "engine/log/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

constexpr std::size_t kGranule = 32;
constexpr std::size_t kClasses = 64;  // frames up to 2 KiB
// Beyond this many idle frames of one size a freed frame goes back to the heap, so a burst
// of routines does not pin its memory for the rest of the run.
constexpr std::size_t kMaxCachedPerClass = 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
// A ring must hold more than this many frames before one is reused, so the eight most recently
// freed stay poisoned.
constexpr std::size_t kQuarantine = 8;
void Poison(void* p, std::size_t n) { ASAN_POISON_MEMORY_REGION(p, n); }
void Unpoison(void* p, std::size_t n) { ASAN_UNPOISON_MEMORY_REGION(p, n); }
#else
constexpr bool kSanitized = false;
constexpr std::size_t kQuarantine = 0;
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

// Sizes 1 to 32 give class 0, 100 gives class 3 with 128-byte blocks, and 2049 gives 64, the first
// class without a ring. Zero is handled apart because subtracting 1 would wrap around.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
std::size_t BlockSize(std::size_t cls) { return (cls + 1) * kGranule; }

// Idle frames of one size. The newest is handed out first, while it is still in the CPU's
// cache; sanitized builds hand out the oldest so a frame just freed stays poisoned.
class FrameRing {
public:
    std::size_t size() const { return count_; }
    bool full() const { return count_ >= kMaxCachedPerClass; }
    void Push(void* p) {
        // An empty ring has no slots, so growing first also keeps the modulo below from dividing
        // by zero.
        if (count_ == slots_.size()) Grow();
        slots_[(head_ + count_) % slots_.size()] = p;
        ++count_;
    }
    // The caller must check that the ring is not empty. With 16 slots, head 14 and 4 frames, the
    // newest is in slot 1.
    void* PopNewest() {
        --count_;
        return slots_[(head_ + count_) % slots_.size()];
    }
    void* PopOldest() {
        void* p = slots_[head_];
        head_ = (head_ + 1) % slots_.size();
        --count_;
        return p;
    }

private:
    void Grow() {
        std::vector<void*> bigger(std::max<std::size_t>(16, slots_.size() * 2));
        // Copies oldest first from index 0, since wrapped positions would be wrong under the new
        // size.
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = slots_[(head_ + i) % slots_.size()];
        slots_.swap(bigger);
        head_ = 0;
    }

    std::vector<void*> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

// Set once this thread's pool is gone (at thread exit); frames freed later, by objects
// destroyed after it, go back to the heap.
thread_local bool t_poolGone = false;

struct ThreadPool {
    ThreadPool() = default;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool() {
        t_poolGone = true;
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (rings[c].size() > 0) {
                void* frame = rings[c].PopOldest();
                // Undoes the poisoning done by Free before the heap takes the block back.
                Unpoison(frame, BlockSize(c));
                ::operator delete(frame);
            }
        }
    }
    FrameRing rings[kClasses];
    RoutineFramePool::Stats stats;
};

ThreadPool& Pool() {
    thread_local ThreadPool pool;
    return pool;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (t_poolGone) return ::operator new(size);
    ThreadPool& pool = Pool();
    if (cls >= kClasses) {
        ++pool.stats.heapAllocations;
        return ::operator new(size);
    }
    FrameRing& ring = pool.rings[cls];
    if (ring.size() > kQuarantine) {
        void* frame = kSanitized ? ring.PopOldest() : ring.PopNewest();
        Unpoison(frame, BlockSize(cls));
        ++pool.stats.reused;
        return frame;
    }
    ++pool.stats.heapAllocations;
    // Allocates the full class size, not the requested one, because any size of this class may
    // reuse the block later.
    return ::operator new(BlockSize(cls));
}

// The size must fall in the same class as the one given to Allocate, as it alone picks the ring. A
// frame freed on another thread joins that thread's pool.
void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t cls = ClassOf(size);
    if (cls >= kClasses || t_poolGone) {
        ::operator delete(frame);
        return;
    }
    FrameRing& ring = Pool().rings[cls];
    if (ring.full()) {
        ::operator delete(frame);
        return;
    }
    // Push may need memory to grow, and an exception leaving this noexcept function would end the
    // program. Grow allocates before it changes the ring, so a failure leaves the ring intact.
    try {
        ring.Push(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
        return;
    }
    Poison(frame, BlockSize(cls));
}

RoutineFramePool::Stats RoutineFramePool::stats() {
    if (t_poolGone) return {};
    ThreadPool& pool = Pool();
    Stats s = pool.stats;
    // The cached count is summed from the rings on request; the other counters are kept as frames
    // are handed out.
    s.cached = 0;
    for (const FrameRing& ring : pool.rings) s.cached += ring.size();
    return s;
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrows the exception in flight only to sort it by type. It is swallowed after logging,
        // so code resuming the routine learns of it through the failed flag.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

namespace {
// The unit of amount depends on the kind: seconds for scaled and real time, milliseconds for
// Delay, passed on unconverted.
WaitAwaiter Make(WaitSpec::Kind kind, double amount) {
    WaitSpec spec;
    spec.kind = kind;
    spec.amount = amount;
    return WaitAwaiter(std::move(spec));
}
}  // namespace

WaitAwaiter NextFrame() { return Make(WaitSpec::Kind::NextFrame, 0); }
WaitAwaiter WaitForSeconds(double seconds) { return Make(WaitSpec::Kind::ScaledTime, seconds); }
WaitAwaiter WaitForSecondsRealtime(double seconds) { return Make(WaitSpec::Kind::RealTime, seconds); }
WaitAwaiter Delay(int milliseconds) { return Make(WaitSpec::Kind::Milliseconds, milliseconds); }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitSpec spec;
    spec.kind = WaitSpec::Kind::Until;
    spec.predicate = std::move(predicate);
    return WaitAwaiter(std::move(spec));
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    WaitSpec spec;
    spec.kind = WaitSpec::Kind::While;
    spec.predicate = std::move(predicate);
    return WaitAwaiter(std::move(spec));
}

WaitAwaiter Await(Routine& routine) {
    WaitSpec spec;
    spec.kind = WaitSpec::Kind::Child;
    // Only the address is kept, so the routine must stay alive and in place while the spec is in
    // use.
    spec.child = &routine;
    return WaitAwaiter(std::move(spec));
}

}  // namespace engine
