#pragma once
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

// An SDK event the game subscribes to with `+=`. Handlers run on the thread that raises
// the event (the SDK thread), in the order they were added.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator+=(Handler handler) {
        if (handler) {
            std::lock_guard lock(mutex_);
            handlers_.push_back(std::move(handler));
        }
        return *this;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    std::size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    // Handlers may subscribe more handlers; those see the next raise.
    void Raise(const Args&... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& h : copy) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace sdk
