#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The engine's name hash for states, tags and parameters (32-bit FNV-1a).
int AnimatorStringToHash(std::string_view name);

// A snapshot of a playing state. The normalised time counts whole loops in its integer
// part and keeps growing past 1 when the state does not loop.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // "Layer.State"
    int tagHash = 0;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    // Either the state's name or "LayerName.StateName".
    bool IsName(std::string_view name) const {
        int h = AnimatorStringToHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }
};

}  // namespace engine
