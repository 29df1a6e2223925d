/*
 * Holds colours in two forms, a float one for arithmetic and a byte one for compact storage, with
 * implicit conversions linking them. Float values may leave [0, 1] while sums, products and blends
 * are worked out; the range is enforced at the step down to bytes. Alpha goes through the
 * arithmetic like the other channels. The float form also converts to and from Vector4, which
 * decides its equality, whereas the byte form compares exactly.
 */
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

// Linear float RGBA; components are nominally in [0, 1] but are not clamped.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Default construction gives transparent black, with alpha 0, while the constructor below
    // fills in alpha 1 when it is omitted. Color() and Color(0, 0, 0) therefore differ.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        // With assertions compiled out, an index outside 0 to 3 lands on a, the last arm of the
        // chain.
        return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
    }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, so opaque black gives 0 and not 1.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Deliberately not pure (1, 1, 0): the warmer yellow the game's palette was tuned with.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Tints channel by channel, alpha included: two colours with alpha 0.5 multiply to an alpha of
// 0.25.
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float d) {
    return {c.r * d, c.g * d, c.b * d, c.a * d};
}
constexpr Color operator*(float d, const Color& c) {
    return {c.r * d, c.g * d, c.b * d, c.a * d};
}
constexpr Color operator/(const Color& c, float d) {
    return {c.r / d, c.g / d, c.b / d, c.a / d};
}
// Approximate, as for Vector4.
constexpr bool operator==(const Color& x, const Color& y) {
    return Vector4(x) == Vector4(y);
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

// 8-bit RGBA; converting from Color clamps to [0, 1] and rounds to the nearest step.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Truncates towards zero per channel; t clamped to [0, 1].
    static Color32 Lerp(Color32 x, Color32 y, float t);

private:
    static std::uint8_t ToByte(float v) {
        // Clamping has to come before the cast, since converting a float outside the byte range is
        // undefined. For example, 0.5 becomes 127.5 and the tie goes to the even 128, while 1.7 is
        // held at 255.
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f));
    }
};

constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}

inline Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = Mathf::Clamp01(t);
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        // The subtraction is done in int, so a falling channel gets a negative step: 200 to 100 at
        // t = 0.25 gives 200 - 25 = 175. The cast drops the fraction, so 0 to 255 at 0.5 gives
        // 127, one below what converting a Color channel of 0.5 yields.
        return static_cast<std::uint8_t>(from + (to - from) * t);
    };
    return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

}  // namespace engine
