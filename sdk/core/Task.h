/*
 * Carries the outcome of an asynchronous call from a TaskSource to the Task copies that share its
 * state. Setting an outcome goes through Finish, which stores it and takes the waiting
 * continuations under the state's mutex, then passes them to Dispatch with the mutex released. Add
 * stores a continuation while the task is running and dispatches it otherwise; Dispatch picks the
 * thread through the host.
 */
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/core/SdkHost.h"

namespace sdk {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

template <class T>
class TaskSource;

// The result of an asynchronous SDK call. Copies share one state. Continuations run on
// the SDK thread (ContinueWith) or on the main thread at the next drain of the engine's
// queue (ContinueWithOnMainThread); one added to a finished task is dispatched at once by
// the same rule, never run inside the call that adds it.
template <class T = void>
class Task {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using Continuation = std::function<void(const Task&)>;

    Task() = default;

    bool valid() const { return state_ != nullptr; }
    TaskStatus status() const {
        // A default-constructed task has no state: it reads as Running, and continuations added to
        // it are dropped.
        if (!state_) return TaskStatus::Running;
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    // Finished in any way, as the original task types report it.
    bool isCompleted() const { return status() != TaskStatus::Running; }
    bool isCompletedSuccessfully() const { return status() == TaskStatus::Succeeded; }
    bool isFaulted() const { return status() == TaskStatus::Faulted; }
    bool isCanceled() const { return status() == TaskStatus::Canceled; }
    std::string error() const {
        if (!state_) return {};
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    // Returns a copy, which is a default Value unless the task has succeeded.
    Value result() const requires(!std::is_void_v<T>) {
        if (!state_) return Value{};
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }

    void ContinueWith(Continuation fn) const { Add(false, std::move(fn)); }
    void ContinueWithOnMainThread(Continuation fn) const { Add(true, std::move(fn)); }

private:
    friend class TaskSource<T>;
    struct Pending {
        bool mainThread;
        Continuation fn;
    };
    struct State {
        std::mutex mutex;
        TaskStatus status = TaskStatus::Running;
        // Holds std::monostate when T is void, so one State and one Finish serve both cases; T
        // must be default-constructible.
        Value value{};
        std::string error;
        std::vector<Pending> continuations;
        // Weak, so a task the game keeps does not prolong the host's life.
        std::weak_ptr<SdkHost> host;
    };

    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void Add(bool mainThread, Continuation fn) const {
        if (!state_ || !fn) return;
        {
            std::lock_guard lock(state_->mutex);
            // Finish changes the status and takes the list under this same mutex, so a
            // continuation is either taken there or dispatched below, not both and not neither.
            if (state_->status == TaskStatus::Running) {
                state_->continuations.push_back({mainThread, std::move(fn)});
                return;
            }
        }
        Dispatch({mainThread, std::move(fn)}, false);
    }

    void Dispatch(Pending p, bool inlineAllowed) const {
        auto host = state_->host.lock();
        // With the host gone there is no thread to run on, so the continuation is dropped.
        if (!host) return;
        Task self = *this;
        if (p.mainThread) {
            host->PostToMain([fn = std::move(p.fn), self] { fn(self); });
        } else if (inlineAllowed && host->onSdkThread()) {
            p.fn(self);
        } else {
            host->Schedule(0, [fn = std::move(p.fn), self] { fn(self); });
        }
    }

    void Finish(TaskStatus status, Value value, std::string error) const {
        std::vector<Pending> run;
        {
            std::lock_guard lock(state_->mutex);
            // The first outcome wins: after SetError, a SetResult changes nothing.
            if (state_->status != TaskStatus::Running) return;
            state_->status = status;
            state_->value = std::move(value);
            state_->error = std::move(error);
            run.swap(state_->continuations);
        }
        // The mutex is free here because a handler may call status() or result(), which lock it.
        for (auto& p : run) Dispatch(std::move(p), true);
    }

    std::shared_ptr<State> state_;
};

// The SDK side of a Task: finishes it once; later calls are ignored.
template <class T = void>
class TaskSource {
public:
    using Value = typename Task<T>::Value;

    // Copies of a source share this state, so a scheduled callback can capture one by value and
    // finish the task the caller holds.
    explicit TaskSource(std::weak_ptr<SdkHost> host)
        : state_(std::make_shared<typename Task<T>::State>()) {
        state_->host = std::move(host);
    }

    Task<T> task() const { return Task<T>(state_); }
    void SetResult(Value value) const requires(!std::is_void_v<T>) {
        task().Finish(TaskStatus::Succeeded, std::move(value), {});
    }
    void SetResult() const requires(std::is_void_v<T>) {
        task().Finish(TaskStatus::Succeeded, {}, {});
    }
    void SetError(std::string message) const {
        task().Finish(TaskStatus::Faulted, Value{}, std::move(message));
    }
    void SetCanceled() const { task().Finish(TaskStatus::Canceled, Value{}, {}); }

private:
    std::shared_ptr<typename Task<T>::State> state_;
};

}  // namespace sdk
