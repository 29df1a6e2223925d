/*
 * Builds one-dimensional noise from hashed slopes at whole numbers, and samples it at three spots
 * along one running phase for the three offsets.
 */
#include "packages/cameras/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace packages {

namespace {
// A fixed shuffle gives each lattice point its own gradient.
std::uint8_t Hash(int i) {
    // The mask makes the lattice repeat and also wraps negative indices: -1 becomes 255.
    std::uint32_t x = static_cast<std::uint32_t>(i) & 255u;
    x = (x ^ 61u) ^ (x >> 16);
    x *= 9u;
    x ^= x >> 4;
    x *= 0x27d4eb2du;
    x ^= x >> 15;
    return static_cast<std::uint8_t>(x);
}
float Gradient(int i) {
    return static_cast<float>(Hash(i)) / 127.5f - 1.f;
}
}  // namespace

float PerlinNoise::Noise(float x) {
    const float cell = std::floor(x);
    const int i = static_cast<int>(cell);
    const float f = x - cell;
    const float a = Gradient(i) * f;
    const float b = Gradient(i + 1) * (f - 1);
    const float fade = f * f * f * (f * (f * 6 - 15) + 10);
    // Opposite slopes of 1 and -1 blend to 0.5 at mid-cell, hence the doubling.
    return 2 * (a + (b - a) * fade);
}

engine::Vector3 PerlinNoise::Offset(float dt) {
    phase_ += dt * frequency * m_FrequencyGain;
    // Taking off one whole period leaves the noise unchanged and keeps the float precise.
    if (phase_ > 256) phase_ -= 256;
    return {amplitudes.x * m_AmplitudeGain * Noise(phase_),
            amplitudes.y * m_AmplitudeGain * Noise(phase_ + 71.3f),
            amplitudes.z * m_AmplitudeGain * Noise(phase_ + 143.7f)};
}

}  // namespace packages
