/*
 * Runs coroutines, delayed calls and delayed destroys against the frame clocks. Starting a routine
 * takes a slot in entries_ and runs the body to its first wait, which Schedule files in a heap or
 * waiter list under a fresh sequence number. RunDue gathers the waits that have come due, sorts
 * them by that number and resumes those whose slot still carries it, so items left behind by a
 * stopped routine simply stop matching. Game code runs inside these methods and can grow entries_,
 * so a reference into it must not be used after such a call.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// A wait never resumes in the frame it was issued in: within one frame the clocks stand
// still, so one tick past now is the next frame at the earliest.
Ticks DueAfter(Ticks now, double seconds) { return now + std::max<Ticks>(SecondsToTicks(seconds), 1); }

// std::greater makes this a min-heap: front() is the item due first and, on equal dates, the one
// with the lower sequence number.
template <class T>
void PushHeap(std::vector<T>& heap, T item) {
    heap.push_back(std::move(item));
    std::push_heap(heap.begin(), heap.end(), std::greater<>{});
}
template <class T>
T PopHeap(std::vector<T>& heap) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
    T item = std::move(heap.back());
    heap.pop_back();
    return item;
}
}  // namespace

Scheduler::Scheduler(std::function<void(ObjectId)> destroyNow) : destroyNow_(std::move(destroyNow)) {
    entries_.emplace_back();  // index 0 unused: handles with index 0 are empty
    // Room for the delayed calls a busy scene has pending at once, so a frame that books one
    // more than ever before (another traffic car's horn) does not grow the heap.
    invokes_.reserve(64);
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.live && e.handle) e.handle.destroy();
}

// Reuses the slot freed last, or grows entries_, which can invalidate Entry references a caller
// holds. The generation stays as Free left it; the caller fills in handle, owner and stop rule.
std::uint32_t Scheduler::Allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e.live = true;
    e.running = e.stopRequested = e.awaitingChild = e.unowned = false;
    e.parentIndex = e.parentGeneration = 0;
    e.waitSeq = 0;
    ++liveRoutines_;
    return index;
}

void Scheduler::Free(std::uint32_t index) {
    Entry& e = entries_[index];
    if (e.ownerPtr && ObjectDb::Alive(e.owner)) --e.ownerPtr->routineCount_;
    e.live = false;
    e.handle = {};
    e.ownerPtr = nullptr;
    // A new generation makes handles to the old routine stale: {3, 1} stops matching once slot 3
    // moves to generation 2. Zero is skipped on wrap-around because it marks an empty handle.
    if (++e.generation == 0) e.generation = 1;
    free_.push_back(index);
    --liveRoutines_;
}

bool Scheduler::OwnerAlive(const Entry& e) const { return e.unowned || ObjectDb::Alive(e.owner); }

RoutineHandle Scheduler::Start(Routine routine, Component* owner, bool stopOnDeactivate, const ClockReading& now) {
    if (!routine.valid() || !owner) return {};
    std::uint32_t index = Allocate();
    Entry& e = entries_[index];
    e.handle = routine.release();
    e.owner = owner->id();
    e.ownerPtr = owner;
    ++owner->routineCount_;
    e.stopOnDeactivate = stopOnDeactivate;
    // Taken before Resume: the body may finish at once, which bumps the generation, or start other
    // routines, which can move the entry.
    RoutineHandle handle{index, e.generation};
    Resume(index, now);
    return handle;
}

RoutineHandle Scheduler::StartUnowned(Routine task, const ClockReading& now) {
    if (!task.valid()) return {};
    std::uint32_t index = Allocate();
    Entry& e = entries_[index];
    e.handle = task.release();
    e.owner = {};
    e.ownerPtr = nullptr;
    e.unowned = true;
    e.stopOnDeactivate = false;
    RoutineHandle handle{index, e.generation};
    Resume(index, now);
    return handle;
}

// Runs the body to its next suspension, then ends the routine or files its new wait. The coroutine
// must be suspended and not finished when this is called.
void Scheduler::Resume(std::uint32_t index, const ClockReading& now) {
    {
        Entry& e = entries_[index];
        e.running = true;
        e.awaitingChild = false;
        Routine::Handle h = e.handle;
        h.resume();
    }
    // entries_ may have grown while the routine ran
    Entry& e = entries_[index];
    e.running = false;
    if (e.stopRequested || e.handle.done() || !OwnerAlive(e)) {
        Finish(index, now);
        return;
    }
    Schedule(index, now);
}

void Scheduler::Schedule(std::uint32_t index, const ClockReading& now) {
    Entry& e = entries_[index];
    WaitSpec& wait = e.handle.promise().wait;
    // The new number replaces the one of the previous wait, so queue items from before no longer
    // match this slot.
    e.waitSeq = nextSeq_++;
    switch (wait.kind) {
        case WaitSpec::Kind::NextFrame:
            // A wait issued in frame 10 is ready in frame 11, even when it was issued before frame
            // 10's own pass.
            e.readyFrame = now.frame + 1;
            frameWaiters_.push_back({e.waitSeq, index});
            break;
        case WaitSpec::Kind::ScaledTime:
            PushHeap(scaledHeap_, TimedItem{DueAfter(now.scaled, wait.amount), e.waitSeq, index});
            break;
        case WaitSpec::Kind::RealTime:
            PushHeap(unscaledHeap_, TimedItem{DueAfter(now.unscaled, wait.amount), e.waitSeq, index});
            break;
        case WaitSpec::Kind::Milliseconds:
            PushHeap(unscaledHeap_, TimedItem{DueAfter(now.unscaled, wait.amount / 1000.0), e.waitSeq, index});
            break;
        case WaitSpec::Kind::Until:
        case WaitSpec::Kind::While:
            e.readyFrame = now.frame + 1;
            predicateWaiters_.push_back({e.waitSeq, index});
            break;
        case WaitSpec::Kind::Child: {
            Routine* child = wait.child;
            wait.child = nullptr;
            if (!child || !child->valid()) {
                // Nothing to wait for: go on next frame, like a plain yield.
                e.readyFrame = now.frame + 1;
                frameWaiters_.push_back({e.waitSeq, index});
                break;
            }
            // Set before the child starts: the child may end within its first run, and Finish then
            // resumes this routine from inside this call only if the flag is up.
            e.awaitingChild = true;
            std::uint32_t childIndex = Allocate();
            Entry& c = entries_[childIndex];
            Entry& parent = entries_[index];
            c.handle = child->release();
            c.owner = parent.owner;
            c.ownerPtr = parent.ownerPtr;
            if (c.ownerPtr) ++c.ownerPtr->routineCount_;
            c.stopOnDeactivate = parent.stopOnDeactivate;
            c.unowned = parent.unowned;
            // Stored one higher so that 0 can mean no parent: a parent in slot 5 is kept as 6, and
            // Finish takes the 1 off again.
            c.parentIndex = index + 1;
            c.parentGeneration = parent.generation;
            Resume(childIndex, now);
            break;
        }
    }
}

// Frees the routine and resumes the one awaiting it in the same call, without waiting for the next
// pass. The parent link is copied first because the slot can be reused after DestroyEntry; the
// generation check then skips a parent that was stopped meanwhile.
void Scheduler::Finish(std::uint32_t index, const ClockReading& now) {
    Entry& e = entries_[index];
    std::uint32_t parentIndex = e.parentIndex;
    std::uint32_t parentGeneration = e.parentGeneration;
    DestroyEntry(index);
    if (parentIndex != 0) {
        std::uint32_t p = parentIndex - 1;
        if (p < entries_.size() && entries_[p].live && entries_[p].generation == parentGeneration &&
            entries_[p].awaitingChild && !entries_[p].running)
            Resume(p, now);
    }
}

// The coroutine must be suspended, since destroying a running one is undefined behaviour.
// Destroying it runs the destructors of the body's live locals.
void Scheduler::DestroyEntry(std::uint32_t index) {
    Entry& e = entries_[index];
    if (e.handle) e.handle.destroy();
    Free(index);
}

// A stale or empty handle is ignored. A suspended routine loses its frame at once, while one
// stopped during its own run only gets a flag.
void Scheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = entries_[handle.index];
    if (e.running) {
        e.stopRequested = true;  // finished by Resume once the body suspends
        return;
    }
    DestroyEntry(handle.index);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return handle.index != 0 && handle.index < entries_.size() && entries_[handle.index].live &&
           entries_[handle.index].generation == handle.generation;
}

void Scheduler::StopAllOf(const Component* owner, bool deactivation) {
    // Deactivating a subtree asks this of every component in it: most own no routine.
    if (liveRoutines_ == 0 || !owner || owner->routineCount_ == 0) return;
    ObjectId id = owner->id();
    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.live || e.owner != id) continue;
        if (deactivation && !e.stopOnDeactivate) continue;
        Stop(RoutineHandle{i, e.generation});
    }
}

void Scheduler::Invoke(Component* owner, const MethodKey& key, InvokeThunk thunk, double delay, double repeatRate,
                       const ClockReading& now) {
    if (!owner || !thunk) return;
    Ticks repeat = repeatRate >= 0 ? std::max<Ticks>(SecondsToTicks(repeatRate), 1) : -1;
    PushHeap(invokes_, InvokeItem{DueAfter(now.scaled, delay), nextSeq_++, owner->id(), owner, key, thunk, repeat, false});
}

// Only marks the items, as taking them out would disturb the heap order; RunDue discards them when
// they come due.
void Scheduler::CancelInvoke(const Component* owner, const MethodKey* key) {
    if (!owner) return;
    for (auto& item : invokes_)
        if (item.owner == owner->id() && (!key || item.key == *key)) item.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const MethodKey* key) const {
    if (!owner) return false;
    for (const auto& item : invokes_)
        if (!item.cancelled && item.owner == owner->id() && (!key || item.key == *key)) return true;
    return false;
}

void Scheduler::DestroyLater(ObjectId object, double delay, const ClockReading& now) {
    PushHeap(destroys_, DestroyItem{DueAfter(now.scaled, delay), nextSeq_++, object});
}

void Scheduler::RunDue(const ClockReading& now) {
    while (!destroys_.empty() && destroys_.front().due <= now.scaled) {
        DestroyItem item = PopHeap(destroys_);
        if (ObjectDb::Alive(item.object)) destroyNow_(item.object);
    }

    while (!invokes_.empty() && invokes_.front().due <= now.scaled) {
        InvokeItem item = PopHeap(invokes_);
        if (item.cancelled || !ObjectDb::Alive(item.owner)) continue;
        if (item.repeat >= 0) {
            InvokeItem next = item;
            next.due = item.due + item.repeat;
            // After a long frame the missed repeats are skipped, not run in a burst: due 1000,
            // repeat 100 and now 1350 give 1100, which is past, so the next call is set to 1351.
            if (next.due <= now.scaled) next.due = now.scaled + 1;
            next.seq = nextSeq_++;
            // Booked before the call runs, so that the method can cancel its own repetition.
            PushHeap(invokes_, next);
        }
        item.thunk(item.ownerPtr, item.key);
    }

    if (liveRoutines_ == 0) return;

    ready_.clear();
    auto takeDue = [&](std::vector<TimedItem>& heap, Ticks clock) {
        while (!heap.empty() && heap.front().due <= clock) {
            TimedItem item = PopHeap(heap);
            ready_.push_back({item.seq, item.index});
        }
    };
    takeDue(scaledHeap_, now.scaled);
    takeDue(unscaledHeap_, now.unscaled);

    keep_.clear();
    for (const Waiter& w : frameWaiters_) {
        const Entry& e = entries_[w.index];
        if (!e.live || e.waitSeq != w.seq) continue;
        (e.readyFrame <= now.frame ? ready_ : keep_).push_back(w);
    }
    frameWaiters_.swap(keep_);

    keep_.clear();
    // Predicates are game code and may start routines that wait on predicates, so the loop walks
    // keep_ while new waiters go into the emptied list.
    keep_.swap(predicateWaiters_);
    for (const Waiter& w : keep_) {
        Entry& e = entries_[w.index];
        if (!e.live || e.waitSeq != w.seq) continue;
        if (e.readyFrame > now.frame) {
            predicateWaiters_.push_back(w);
            continue;
        }
        const WaitSpec& wait = e.handle.promise().wait;
        bool holds = wait.predicate && wait.predicate();
        bool done = wait.kind == WaitSpec::Kind::Until ? holds : !holds;
        // the predicate may have stopped this very routine
        if (!entries_[w.index].live || entries_[w.index].waitSeq != w.seq) continue;
        (done ? ready_ : predicateWaiters_).push_back(w);
    }

    // The heaps and lists were gathered one after another; sorting by number restores the order in
    // which the routines began waiting.
    std::sort(ready_.begin(), ready_.end(), [](const Waiter& a, const Waiter& b) { return a.seq < b.seq; });
    for (std::size_t i = 0; i < ready_.size(); ++i) {
        const Waiter w = ready_[i];
        Entry& e = entries_[w.index];
        // Heap items were taken without a check, and a routine resumed earlier in this loop may
        // have stopped this one.
        if (!e.live || e.waitSeq != w.seq || e.running) continue;
        if (!OwnerAlive(e)) {
            // Not Finish: an awaiting parent shares the dead owner and must not run either.
            DestroyEntry(w.index);
            continue;
        }
        Resume(w.index, now);
    }
}

}  // namespace engine
