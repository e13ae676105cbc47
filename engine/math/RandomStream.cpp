/*
 * Turns one xorshift128 state into numbers, points and rotations. All of them draw from NextUInt,
 * so what a seed produces depends on how many draws each method makes and in what order. Changing
 * either shifts the later results of existing seeds.
 */
#include "engine/math/RandomStream.h"

#include <cmath>

namespace Engine {

// Seed 0 still gives s1 = 1, so the state set here is never all zero, from which the generator
// could only return zeros.
void RandomStream::InitState(int seed) {
    // Each word from the previous by the Knuth multiplier, so nearby seeds spread apart.
    state_.s0 = static_cast<std::uint32_t>(seed);
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
}

std::uint32_t RandomStream::NextUInt() {
    std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

// Keeps 23 bits and divides by 2^23 - 1, so the largest draw gives exactly 1.
float RandomStream::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

int RandomStream::Range(int min, int max) {
    if (min == max) return min;
    // Work in 64 bits so spans wider than an int do not overflow.
    if (min < max) {
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
    }
    // Range(5, 2) has span 3 and counts down from min: 5, 4 or 3.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(NextUInt() % span));
}

Vector2 RandomStream::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    // Area grows with the radius squared; the root keeps points from crowding the centre (0.25
    // becomes 0.5).
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomStream::onUnitSphere() {
    // Slices of equal height have equal area on a sphere, so a uniform z spreads points evenly.
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2.0f * Mathf::PI;
    float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 RandomStream::insideUnitSphere() {
    Vector3 direction = onUnitSphere();
    // Volume grows with the radius cubed, hence the cube root: 0.125 becomes 0.5.
    return direction * std::cbrt(value());
}

Quaternion RandomStream::rotation() {
    // Uniform over rotations from three uniform numbers.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    // a * a + b * b is 1, so the quaternion has unit length except for rounding.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace Engine
