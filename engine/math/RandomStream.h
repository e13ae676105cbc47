#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A seedable xorshift128 generator: the same seed always gives the same sequence. Engine::Random
// is the shared one; code that wants its own stream (or a test that injects one) makes an instance.
// Not thread-safe: one stream per thread, or go through Engine::Random.
class RandomStream {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    explicit RandomStream(int seed = 0) { InitState(seed); }

    void InitState(int seed);
    State state() const { return state_; }
    void SetState(const State& state) { state_ = state; }

    // Next raw 32 bits.
    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max) { return min + (max - min) * value(); }
    // Uniform in [min, max); with max below min, in (max, min]; min when they are equal.
    int Range(int min, int max);
    // Mixed int and float arguments are a float range, as in the engine.
    template <typename A, typename B>
        requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
                 (std::is_floating_point_v<A> || std::is_floating_point_v<B>) &&
                 !(std::is_same_v<A, float> && std::is_same_v<B, float>))
    float Range(A min, B max) {
        return Range(static_cast<float>(min), static_cast<float>(max));
    }

    // Uniform point in the unit disc / ball; uniform point on the unit sphere.
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    Quaternion rotation();
    Quaternion rotationUniform() { return rotation(); }

private:
    State state_;
};

}  // namespace Engine
