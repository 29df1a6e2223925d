#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A list of listeners called in the order they were added, as widget events are. A
// listener may add or remove listeners, or destroy its widget, while the event runs: the
// ones added during a call wait for the next one, the ones removed are skipped at once.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    ListenerId AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        for (auto& entry : listeners_)
            if (entry.id == id) entry.listener = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry.listener = nullptr;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& entry : listeners_)
            if (entry.listener) ++n;
        return n;
    }

    void Invoke(Args... args) {
        // A deque keeps the running listener in place when another one is appended.
        ++invoking_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i)
            if (listeners_[i].listener) listeners_[i].listener(args...);
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
    }

    std::deque<Entry> listeners_;
    ListenerId lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
