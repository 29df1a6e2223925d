#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread at the start of the next frame in
// the order it was posted. Work posted while draining runs in the next frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }
    void Drain() {
        {
            std::lock_guard lock(mutex_);
            draining_.swap(pending_);
        }
        for (auto& work : draining_)
            if (work) work();
        draining_.clear();
    }
    std::size_t pendingCount() const {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> draining_;
};

}  // namespace engine
