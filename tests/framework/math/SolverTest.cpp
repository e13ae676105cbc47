/*
 * Solves cubic and quartic equations whose roots are known in advance and compares the answers
 * within a tolerance. An answer is first split into sorted real roots and a count of NaN entries,
 * so the order in which a solver returns its roots does not matter except in the one test that
 * checks it. The last test covers a zero leading coefficient, where both solvers log an error but
 * answer differently.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/math/CubicFunction.h"
#include "framework/core/math/QuadraticFunction.h"

namespace {

using Modules::General::Math::CubicFunction;
using Modules::General::Math::QuadraticFunction;

// Allowed error for roots up to 1 in size. Larger roots scale it, so a root of 5 may be off by
// 0.01.
constexpr float kTolerance = 2e-3f;

struct Roots {
    std::vector<float> real;
    int nan = 0;
};

Roots Split(const std::vector<float>& answer) {
    Roots roots;
    for (float r : answer) {
        // NaN has to be kept out of the list before sorting: comparisons with it are false, which
        // breaks the ordering std::sort needs.
        if (std::isnan(r)) {
            ++roots.nan;
        } else {
            roots.real.push_back(r);
        }
    }
    std::sort(roots.real.begin(), roots.real.end());
    return roots;
}

void ExpectRoots(const std::vector<float>& answer, std::vector<float> expected, int nan,
                 const std::string& label) {
    SCOPED_TRACE(label);
    const Roots roots = Split(answer);
    std::sort(expected.begin(), expected.end());
    // Stops the helper when the counts differ, so the loop below cannot index past the end. It
    // leaves only this function, and the calling test goes on.
    ASSERT_EQ(roots.real.size(), expected.size()) << ::testing::PrintToString(answer);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(roots.real[i], expected[i], kTolerance * std::max(1.0f, std::fabs(expected[i])));
    EXPECT_EQ(roots.nan, nan);
}

TEST(SolverTest, CubicRootsOfPolynomialsWithKnownRoots) {
    struct Case {
        const char* name;
        float a, b, c, d;
        std::vector<float> roots;
    };
    // The cubic solver reports a double root once, so (x-1)^2(x+2) has two answers. Complex roots
    // are left out without a NaN, so x^3 - 8 answers 2 alone.
    const Case cases[] = {
        {"(x-1)(x-2)(x-3)", 1, -6, 11, -6, {1, 2, 3}},
        {"2(x-1)(x-2)(x-3)", 2, -12, 22, -12, {1, 2, 3}},
        {"(x-1)^2(x+2), R > 0", 1, 0, -3, 2, {-2, 1}},
        {"(x+1)^2(x-2), R < 0", 1, 0, -3, -2, {2, -1}},
        {"(x-2)^2(x+1)", 1, -3, 0, 4, {-1, 2}},
        {"x(x-1)(x+1)", 1, 0, -1, 0, {-1, 0, 1}},
        {"x^3 - 8", 1, 0, 0, -8, {2}},
        {"x^3 + x + 1", 1, 0, 1, 1, {-0.6823278f}},
        {"(x-0.5)(x-1.5)(x+4)", 1, 2, -7.25f, 3, {0.5f, 1.5f, -4}},
    };
    for (const Case& c : cases) ExpectRoots(CubicFunction::Solutions(c.a, c.b, c.c, c.d), c.roots, 0, c.name);
}

TEST(SolverTest, CubicWithThreeRealRootsKeepsTheTrigonometricOrder) {
    const std::vector<float> roots = CubicFunction::Solutions(1, -6, 11, -6);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_NEAR(roots[0], 1.0f, 1e-4f);
    EXPECT_NEAR(roots[1], 3.0f, 1e-4f);
    EXPECT_NEAR(roots[2], 2.0f, 1e-4f);
}

TEST(SolverTest, QuarticRootsOfPolynomialsWithKnownRoots) {
    struct Case {
        const char* name;
        float a, b, c, d, e;
        std::vector<float> roots;
        int nan;
    };
    // QuadraticFunction takes five coefficients and solves a quartic. Unlike the cubic, it repeats
    // a double root and marks each complex root with NaN: (x^2+1)(x-1)(x-2) gives 1, 2 and two
    // NaN.
    const Case cases[] = {
        // The first resolvent root would make R zero here.
        {"(x-1)(x-2)(x-3)(x-4)", 1, -10, 35, -50, 24, {1, 2, 3, 4}, 0},
        {"2(x-1)(x-2)(x-3)(x-4)", 2, -20, 70, -100, 48, {1, 2, 3, 4}, 0},
        // q is 0 while b is not: only the depressed quartic is biquadratic.
        {"(x-1)(x-2)(x+2)(x+3)", 1, 2, -7, -8, 12, {1, 2, -2, -3}, 0},
        {"x^4 - 5x^2 + 4", 1, 0, -5, 0, 4, {-2, -1, 1, 2}, 0},
        {"(x-1)^2(x-2)(x-3)", 1, -7, 17, -17, 6, {1, 1, 2, 3}, 0},
        {"(x+1)(x-1)(x-2)(x-5)", 1, -7, 9, 7, -10, {-1, 1, 2, 5}, 0},
        {"(x^2+1)(x-1)(x-2)", 1, -3, 3, -3, 2, {1, 2}, 2},
        {"x^4 + 1", 1, 0, 0, 0, 1, {}, 4},
    };
    for (const Case& c : cases) {
        const std::vector<float> answer = QuadraticFunction::Solutions(c.a, c.b, c.c, c.d, c.e);
        EXPECT_EQ(answer.size(), 4u) << c.name;
        ExpectRoots(answer, c.roots, c.nan, c.name);
    }
}

TEST(SolverTest, NoLeadingCoefficientIsLoggedAndAnswersNoRoot) {
    // The errors are expected, so they are kept off stderr until the last line turns the echo on
    // again.
    Engine::Debug::SetEchoToStderr(false);
    Engine::LogCapture log;
    EXPECT_TRUE(CubicFunction::Solutions(0, 1, 2, 3).empty());
    // The quartic answers four NaN where the cubic answers an empty list, so a caller has to test
    // the values and not the size.
    const Roots quartic = Split(QuadraticFunction::Solutions(0, 1, 2, 3, 4));
    EXPECT_TRUE(quartic.real.empty());
    EXPECT_EQ(quartic.nan, 4);
    EXPECT_TRUE(log.ContainsError("CubicFunction.Solutions"));
    EXPECT_TRUE(log.ContainsError("QuadraticFunction.Solutions"));
    Engine::Debug::SetEchoToStderr(true);
}

}  // namespace
