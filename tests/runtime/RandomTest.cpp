/*
 * Pins the generator to a known sequence for seed 0, then checks that equal seeds stay in step and
 * that results keep to their ranges.
 */
#include "runtime/Random.h"

#include <gtest/gtest.h>
#include <vector>

#include "runtime/Exceptions.h"

namespace {

using System::Random;

TEST(RandomTest, SeedZeroGivesTheManagedSequence) {
    Random r(0);
    EXPECT_EQ(r.Next(), 1559595546);
    // A fresh generator, since r has already moved on. This is the same first draw scaled down:
    // 1559595546 / 2147483647 is about 0.72624.
    Random d(0);
    EXPECT_NEAR(d.NextDouble(), 0.7262432699679598, 1e-15);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    // The last seed is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int.
    for (int seed : {1, 42, -7, 2147483647, -2147483647 - 1}) {
        Random a(seed), b(seed);
        for (int i = 0; i < 200; ++i) {
            // The lower bound is included and the upper one is not. Both generators must make the
            // same calls in the same order, or they drift apart.
            int x = a.Next(-5, 5);
            ASSERT_EQ(x, b.Next(-5, 5)) << seed;
            ASSERT_GE(x, -5);
            ASSERT_LT(x, 5);
            int y = a.Next(10);
            ASSERT_EQ(y, b.Next(10));
            ASSERT_GE(y, 0);
            ASSERT_LT(y, 10);
            double z = a.NextDouble();
            ASSERT_EQ(z, b.NextDouble());
            ASSERT_GE(z, 0.0);
            ASSERT_LT(z, 1.0);
            // The width, 4294967295, does not fit an int.
            int w = a.Next(-2147483647 - 1, 2147483647);  // the wide range path
            ASSERT_EQ(w, b.Next(-2147483647 - 1, 2147483647));
            ASSERT_LT(w, 2147483647);
        }
    }
    EXPECT_NE(Random(1).Next(), Random(2).Next());
}

TEST(RandomTest, EdgeArguments) {
    Random r(3);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_THROW(r.Next(-1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(r.Next(2, 1), System::ArgumentOutOfRangeException);
    // Every value of a small range shows up.
    std::vector<int> hits(6);
    // About 100 hits are expected per value, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 600; ++i) ++hits[r.Next(6)];
    for (int h : hits) EXPECT_GT(h, 0);
}

}  // namespace
