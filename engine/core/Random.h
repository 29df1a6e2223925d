#pragma once
#include <cstdint>

namespace engine {

// A seeded random source with its own generator (SplitMix64), so sequences are the same on
// every platform and library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}
    void Seed(std::uint64_t seed) { state_ = seed; }

    std::uint64_t NextU64() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1].
    float value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1); }
    // Uniform int in [min, max); min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextU64() % span));
    }
    // Uniform float in [min, max].
    float Range(float min, float max) { return min + (max - min) * value(); }

private:
    std::uint64_t state_;
};

}  // namespace engine
