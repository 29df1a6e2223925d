/*
 * Folds a name's bytes into the int that IsName and IsTag compare with stored hashes.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include <cstdint>

namespace engine {

int AnimatorStringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, bytes above 0x7F could sign-extend and flip the upper bits of the
        // hash.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
