/*
 * Hands out and retires object table slots, reusing the most recently freed index before growing
 * the table.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<std::uint32_t>& ObjectDb::freeList() {
    static std::vector<std::uint32_t> list;
    return list;
}

ObjectId ObjectDb::Register(Object* object) {
    auto& s = slots();
    auto& free = freeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = object;
    return ObjectId{index, s[index].generation};
}

void ObjectDb::Unregister(ObjectId id) {
    auto& s = slots();
    // A null, stale or repeated id is ignored, so an index cannot enter the free list twice.
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].object = nullptr;
    // Freeing {5, 1} leaves slot 5 at generation 2, so old ids mismatch; wrapping skips 0, which
    // marks null.
    if (++s[id.index].generation == 0) s[id.index].generation = 1;
    freeList().push_back(id.index);
}

std::size_t ObjectDb::liveCount() {
    std::size_t n = 0;
    for (const auto& slot : slots())
        if (slot.object) ++n;
    return n;
}

}  // namespace engine
