#pragma once
#include <functional>

namespace sdk::ads {

// Queues an action for the main thread; it runs at the start of the next frame (or of the
// current one, when queued from an SDK callback).
class MainThreadExecutor {
public:
    static void Run(std::function<void()> action);
};

}  // namespace sdk::ads
