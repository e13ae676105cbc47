/*
 * Tolerant vector and rotation checks for the math tests. Each returns a gtest AssertionResult, so
 * a caller wraps it in EXPECT_TRUE and still gets the values in the failure text.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace MathTest {

// Component-wise closeness with an explicit tolerance, failing with both vectors shown.
inline ::testing::AssertionResult Near(const Engine::Vector3& actual, const Engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
    // The limit is inclusive, so tolerance 0 means exact equality. A NaN component fails, since
    // comparisons with NaN are false.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") expected (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

// Same rotation: both turn the three axes alike.
inline ::testing::AssertionResult SameRotation(const Engine::Quaternion& a, const Engine::Quaternion& b,
                                               float tolerance = 1e-4f) {
    using Engine::Vector3;
    // Comparing turned axes instead of components accepts q and -q, which are the same rotation.
    for (Vector3 axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        auto r = Near(a * axis, b * axis, tolerance);
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace MathTest
