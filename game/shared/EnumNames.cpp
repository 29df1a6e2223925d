#include "game/shared/EnumNames.h"

#include <mutex>
#include <set>
#include <string>

namespace game::detail {

const char* UndefinedEnumText(long long value) {
    // Interned so the pointer outlives the call; the set only grows by the distinct stray
    // values a run meets, which are few.
    static std::mutex mutex;
    static std::set<std::string> texts;
    std::lock_guard lock(mutex);
    return texts.insert(std::to_string(value)).first->c_str();
}

std::optional<std::size_t> FindEnumName(const char* const* names, std::size_t count,
                                        std::string_view name) {
    for (std::size_t i = 0; i < count; ++i)
        if (name == names[i]) return i;
    return std::nullopt;
}

}  // namespace game::detail
