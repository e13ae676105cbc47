/*
 * Checks the seeded random generator in both its forms, a stream owned by the caller and a shared
 * one behind static calls. Equal seeds must give equal sequences in both, which lets a private
 * stream serve as the reference for the shared one, even when several threads draw from it. The
 * remaining tests use fixed seeds to check the limits and the spread of integers, floats and
 * geometric draws, so their statistical tolerances give the same answer on each run.
 */
#include "engine/math/Random.h"
#include "engine/math/RandomStream.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

using namespace Engine;

// Builds a fresh stream on each call, so two calls with the same seed compare whole sequences from
// the start.
std::vector<std::uint32_t> Draws(int seed, int count) {
    RandomStream stream(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(stream.NextUInt());
    return out;
}

TEST(RandomTest, SameSeedSameSequenceAndSeedsDiffer) {
    for (int seed : {0, 1, 42, -7, 2147483647}) EXPECT_EQ(Draws(seed, 50), Draws(seed, 50)) << seed;
    EXPECT_NE(Draws(1, 50), Draws(2, 50));
    EXPECT_NE(Draws(0, 50), Draws(-1, 50));

    // The shared generator and a stream with the same seed agree.
    Random::InitState(1234);
    RandomStream own(1234);
    // Both generators must get the same calls in the same order. One extra draw on either side
    // would shift the values that follow.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::value(), own.value());
        EXPECT_EQ(Random::Range(0, 100), own.Range(0, 100));
        EXPECT_EQ(Random::Range(-2.0f, 5.0f), own.Range(-2.0f, 5.0f));
    }
    // The state can be saved and restored.
    auto saved = Random::state();
    float next = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), next);
}

TEST(RandomTest, SharedGeneratorServesManyThreadsWithoutLosingDraws) {
    Random::InitState(77);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i) (void)Random::Range(0, 10);
        });
    }
    // The joins must come before the state is read, or threads could still be drawing.
    for (auto& thread : threads) thread.join();
    // 2000 serialized draws leave the generator where 2000 draws of one stream leave it.
    RandomStream reference(77);
    for (int i = 0; i < 2000; ++i) (void)reference.Range(0, 10);
    // The interleaving varies, but all threads make the same call, so the end state depends only
    // on how many draws took effect. Two threads advancing from the same state would lose a draw
    // and leave it short of 2000.
    EXPECT_EQ(Random::state(), reference.state());
}

TEST(RandomTest, IntegerRangeExcludesMaxAndCoversEveryValue) {
    RandomStream stream(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The range holds -3 to 3, seven values, and in 2000 draws missing one is practically
        // impossible.
        int v = stream.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(stream.Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        int v = stream.Range(10, 0);  // reversed: (0, 10]
        ASSERT_GT(v, 0);
        ASSERT_LE(v, 10);
    }
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so a signed subtraction of the
        // limits would overflow.
        int v = stream.Range(-2147483647 - 1, 2147483647);
        ASSERT_LT(v, 2147483647);
    }
}

TEST(RandomTest, FloatDrawsStayInTheirRanges) {
    RandomStream stream(99);
    float low = 1, high = 0, sum = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = stream.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
        float r = stream.Range(2.0f, 3.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    // The mean of 5000 uniform draws has a standard deviation of about 0.289 / sqrt(5000) = 0.004,
    // so the tolerance is about five of them.
    EXPECT_NEAR(sum / 5000, 0.5f, 0.02f);
    float mixed = stream.Range(0, 1.5f);  // int and float: a float range
    EXPECT_GE(mixed, 0.0f);
    EXPECT_LE(mixed, 1.5f);
}

TEST(RandomTest, GeometricDrawsAreInsideOrOnTheirShapes) {
    RandomStream stream(5);
    Vector3 sphereSum, ballSum;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_LE(stream.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        Vector3 inside = stream.insideUnitSphere();
        ASSERT_LE(inside.magnitude(), 1.0f + 1e-6f);
        ballSum += inside;
        Vector3 on = stream.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        sphereSum += on;
        Quaternion q = stream.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Centred: no direction preferred.
    EXPECT_LT((sphereSum / 3000).magnitude(), 0.06f);
    EXPECT_LT((ballSum / 3000).magnitude(), 0.05f);
    // Points fill the ball, not just its centre: about half lie beyond radius 0.79 (cube root of 1/2).
    int outer = 0;
    for (int i = 0; i < 2000; ++i) outer += stream.insideUnitSphere().magnitude() > 0.7937f ? 1 : 0;
    EXPECT_NEAR(outer / 2000.0f, 0.5f, 0.05f);
}

}  // namespace
