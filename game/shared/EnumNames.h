#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

// Each named enumeration specialises this with `names`, its enumerator names in value order
// from 0. The game sends these names to analytics and builds settings keys from them, so they
// are spelled exactly as the enumerators.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

namespace detail {
// Stable text of a value outside the named range: its decimal digits, as the original
// engine prints undefined enum values. Safe from any thread (ad callbacks log off-thread).
const char* UndefinedEnumText(long long value);
std::optional<std::size_t> FindEnumName(const char* const* names, std::size_t count,
                                        std::string_view name);
}  // namespace detail

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return EnumNames<E>::names.size();
}

// The enumerator's name; never null, valid for the whole run.
template <NamedEnum E>
const char* NameOf(E value) {
    const auto raw = static_cast<long long>(static_cast<std::underlying_type_t<E>>(value));
    if (raw >= 0 && raw < static_cast<long long>(EnumCount<E>())) return EnumNames<E>::names[raw];
    return detail::UndefinedEnumText(raw);
}

// Components have a ToString() member that hides this inside their methods; call NameOf
// there (or qualify: game::ToString).
template <NamedEnum E>
const char* ToString(E value) {
    return NameOf(value);
}

// Exact, case-sensitive match on the enumerator name (scene data names values this way).
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    if (auto index = detail::FindEnumName(names.data(), names.size(), name))
        return static_cast<E>(*index);
    return std::nullopt;
}

// Only named values; anything else (a stale saved number, say) is empty.
template <NamedEnum E>
std::optional<E> EnumFromInt(long long value) {
    if (value < 0 || value >= static_cast<long long>(EnumCount<E>())) return std::nullopt;
    return static_cast<E>(value);
}

}  // namespace game
