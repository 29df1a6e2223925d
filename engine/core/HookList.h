/*
 * Keeps components sorted by sequence number and lets callbacks change the list while ForEach
 * walks it. During a pass items_ neither grows nor shrinks: Remove blanks entries and Add parks
 * new ones in pending_. When the outermost pass ends, Settle applies both.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components registered for one hook, kept in creation order. Adding or removing
// during a pass is safe: removals leave a hole, additions wait until the pass ends.
class HookList {
public:
    void Add(Component* c, std::uint64_t seq) {
        if (iterating_ > 0) {
            pending_.push_back({seq, c});
            return;
        }
        Insert({seq, c});
    }
    void Remove(std::uint64_t seq) {
        auto it = std::lower_bound(items_.begin(), items_.end(), seq,
                                   [](const Item& i, std::uint64_t s) { return i.seq < s; });
        if (it != items_.end() && it->seq == seq) {
            if (iterating_ > 0) {
                // Erasing here would shift later items under the running index and make ForEach
                // skip one.
                it->component = nullptr;
                holes_ = true;
            } else {
                items_.erase(it);
            }
        }
        // Covers a component added and removed within the same pass, which would otherwise be
        // inserted by Settle.
        for (auto& p : pending_)
            if (p.seq == seq) p.component = nullptr;
    }
    template <class F>
    void ForEach(F&& f) {
        ++iterating_;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (Component* c = items_[i].component) f(c);
        // Nested passes share the count, so an inner one ending leaves the holes for the outer.
        if (--iterating_ == 0) Settle();
    }
    // Counts holes and parked entries too until the pass settles.
    std::size_t size() const { return items_.size() + pending_.size(); }

private:
    struct Item {
        std::uint64_t seq;
        Component* component;
    };
    void Insert(Item item) {
        if (items_.empty() || items_.back().seq < item.seq) {
            items_.push_back(item);
            return;
        }
        // A late arrival goes to its sorted place: 5 added to 3, 7, 9 lands before 7. A number
        // already present has its component replaced.
        auto it = std::lower_bound(items_.begin(), items_.end(), item.seq,
                                   [](const Item& i, std::uint64_t s) { return i.seq < s; });
        if (it != items_.end() && it->seq == item.seq) {
            it->component = item.component;
            return;
        }
        items_.insert(it, item);
    }
    void Settle() {
        if (holes_) {
            std::erase_if(items_, [](const Item& i) { return i.component == nullptr; });
            holes_ = false;
        }
        for (const Item& p : pending_)
            if (p.component) Insert(p);
        pending_.clear();
    }

    std::vector<Item> items_;
    std::vector<Item> pending_;
    int iterating_ = 0;
    bool holes_ = false;
};

}  // namespace engine
