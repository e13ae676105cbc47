#pragma once

#include "engine/math/RandomStream.h"

namespace Engine {

// The engine's shared random generator. It starts from seed 0 and, at every Player::Reset, over
// from the seed source (System::RandomSeed), so runs are repeatable. Safe to call from any thread
// (calls are serialized).
class Random {
public:
    static void InitState(int seed);
    // InitState with the seed source's seed folded to an int, or 0 while none is set.
    static void Restart();
    static RandomStream::State state();
    static void SetState(const RandomStream::State& state);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); with max below min, in (max, min]; min when they are equal.
    static int Range(int min, int max);
    template <typename A, typename B>
        requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
                 (std::is_floating_point_v<A> || std::is_floating_point_v<B>) &&
                 !(std::is_same_v<A, float> && std::is_same_v<B, float>))
    static float Range(A min, B max) {
        return Range(static_cast<float>(min), static_cast<float>(max));
    }
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Quaternion rotationUniform() { return rotation(); }
};

}  // namespace Engine
