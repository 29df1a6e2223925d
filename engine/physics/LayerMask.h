#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 layers and masks built from them. The names are project settings, shared
// by every engine in the process: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the game names the rest at start-up.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // Unknown names add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        int mask = 0;
        ((mask |= MaskOf(std::string_view(names))), ...);
        return mask;
    }
    // Back to the default names (tests).
    static void ResetNames();

private:
    static int MaskOf(std::string_view name) {
        const int layer = NameToLayer(name);
        return layer < 0 ? 0 : static_cast<int>(1u << layer);
    }
};

}  // namespace engine
