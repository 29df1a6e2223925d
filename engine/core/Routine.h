#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Routine;

// Storage for coroutine frames. A frame game code starts every frame (the HUD meter's
// task) would otherwise cost a heap allocation each time, so frames come from free lists
// of size classes kept per thread (routines live on the main thread; a frame freed on
// another thread just joins that thread's lists). Frames larger than the largest class
// go straight to the heap. In AddressSanitizer builds cached frames are poisoned and a
// freed frame waits behind a few others before it is handed out again, so a resumed or
// destroyed dead routine is still reported.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;

    // This thread's figures since it started.
    struct Stats {
        std::uint64_t heapAllocations = 0;  // frames that had to come from the heap
        std::uint64_t reused = 0;           // frames served from a free list
        std::size_t cached = 0;             // frames waiting in the free lists
    };
    static Stats stats();
};

// What a suspended routine waits for. The scheduler reads it after each resume.
struct WaitSpec {
    enum class Kind : std::uint8_t {
        NextFrame,      // resume in the next frame's routine pass
        ScaledTime,     // seconds of scaled time
        RealTime,       // seconds of unscaled time
        Milliseconds,   // an awaited millisecond delay, unscaled
        Until,          // checked once per frame until it holds
        While,          // checked once per frame until it stops holding
        Child,          // another routine, started in place, runs to its end
    };
    Kind kind = Kind::NextFrame;
    double amount = 0;  // seconds, or milliseconds for Kind::Milliseconds
    std::function<bool()> predicate;
    Routine* child = nullptr;
};

// A timed sequence: a C++20 coroutine the engine resumes on the main thread. Start it with
// Behaviour::StartCoroutine (stops when its object is deactivated or destroyed) or
// Behaviour::StartTask (an awaited-delay task: stops only when its owner is destroyed).
// Like the original engine, starting runs the body at once up to its first wait.
class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        bool failed = false;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// The awaiter every wait returns. Build it with the factory functions below, and await a
// named local or the factory call itself (never a braced temporary: g++ 12 miscompiles those).
class WaitAwaiter {
public:
    explicit WaitAwaiter(WaitSpec spec) : spec_(std::move(spec)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(spec_); }
    void await_resume() const noexcept {}

private:
    WaitSpec spec_;
};

WaitAwaiter NextFrame();
WaitAwaiter WaitForSeconds(double seconds);
WaitAwaiter WaitForSecondsRealtime(double seconds);
WaitAwaiter Delay(int milliseconds);
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Runs `routine` to its end (with the caller's owner and stop rule), then resumes the caller.
WaitAwaiter Await(Routine& routine);

// A started routine, for stopping it early; empty once it has ended.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
