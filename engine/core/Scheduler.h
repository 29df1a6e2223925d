#pragma once
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Identity of a member function for named delayed calls, so a call can be cancelled by the
// method it names.
struct MethodKey {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)] = {};
    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }
    template <class M>
    M As() const {
        M method;
        std::memcpy(&method, bytes, sizeof(M));
        return method;
    }
    bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
};

// The three kinds of delay, all resumed on the main thread in the routine pass of a frame:
//  - named delayed calls (scaled time; they keep their date while the owner is inactive
//    or disabled and are dropped when it is destroyed),
//  - routines (stopped when the owner's object is deactivated or destroyed),
//  - tasks, i.e. routines started as awaited delays (stopped only when the owner is
//    destroyed; never resumed after that).
// Every wait resumes on the first frame, after the one it was issued in, whose clock has
// reached the issue time plus the wait. Within a pass: delayed destroys, then delayed calls
// in order of due time, then routines in the order they began waiting.
class Scheduler {
public:
    using InvokeThunk = void (*)(Component*, const MethodKey&);

    explicit Scheduler(std::function<void(ObjectId)> destroyNow);
    ~Scheduler();

    RoutineHandle Start(Routine routine, Component* owner, bool stopOnDeactivate, const ClockReading& now);
    // A task that belongs to no object: scene loads do not touch it, and it ends only with
    // its body, Stop or the scheduler. It must hold handles, never raw pointers, to objects.
    RoutineHandle StartUnowned(Routine task, const ClockReading& now);
    void Stop(RoutineHandle handle);
    // Stops the owner's routines; with `deactivation` only those that stop on deactivation.
    void StopAllOf(const Component* owner, bool deactivation);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t routineCount() const { return liveRoutines_; }

    void Invoke(Component* owner, const MethodKey& key, InvokeThunk thunk, double delay, double repeatRate,
                const ClockReading& now);
    // Cancels the owner's delayed calls of `key`, or all of them when key is null.
    void CancelInvoke(const Component* owner, const MethodKey* key);
    bool IsInvoking(const Component* owner, const MethodKey* key) const;

    void DestroyLater(ObjectId object, double delay, const ClockReading& now);

    // The routine pass of a frame.
    void RunDue(const ClockReading& now);

private:
    struct Entry {
        Routine::Handle handle;
        ObjectId owner;
        Component* ownerPtr = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t parentIndex = 0;  // index + 1 of the routine awaiting this one
        std::uint32_t parentGeneration = 0;
        std::uint64_t waitSeq = 0;  // the wait the entry is in; queue items of older waits are stale
        std::uint64_t readyFrame = 0;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        bool stopOnDeactivate = true;
        bool awaitingChild = false;
        bool unowned = false;
    };
    struct TimedItem {
        Ticks due;
        std::uint64_t seq;
        std::uint32_t index;
        bool operator>(const TimedItem& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct InvokeItem {
        Ticks due;
        std::uint64_t seq;
        ObjectId owner;
        Component* ownerPtr;
        MethodKey key;
        InvokeThunk thunk;
        Ticks repeat;  // < 0 for a single call
        bool cancelled;
        bool operator>(const InvokeItem& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct DestroyItem {
        Ticks due;
        std::uint64_t seq;
        ObjectId object;
        bool operator>(const DestroyItem& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Waiter {
        std::uint64_t seq;
        std::uint32_t index;
    };

    std::uint32_t Allocate();
    void Free(std::uint32_t index);
    void Resume(std::uint32_t index, const ClockReading& now);
    void Schedule(std::uint32_t index, const ClockReading& now);
    void Finish(std::uint32_t index, const ClockReading& now);
    void DestroyEntry(std::uint32_t index);
    bool OwnerAlive(const Entry& e) const;

    std::function<void(ObjectId)> destroyNow_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::size_t liveRoutines_ = 0;
    std::uint64_t nextSeq_ = 1;

    std::vector<TimedItem> scaledHeap_, unscaledHeap_;
    std::vector<Waiter> frameWaiters_, predicateWaiters_;
    std::vector<InvokeItem> invokes_;
    std::vector<DestroyItem> destroys_;
    std::vector<Waiter> ready_;          // reused each pass
    std::vector<Waiter> keep_;           // reused each pass
};

}  // namespace engine
