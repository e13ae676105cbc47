/*
 * Checks how a pair of whole numbers is read from text, written back, added, measured, hashed and
 * compared with boxed values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/core/math/Vector2i.h"
#include "runtime/Box.h"

namespace {

using Modules::General::Math::Vector2i;

TEST(Vector2iTest, TextConvertsOnlyFromExactlyTwoPieces) {
    struct Case {
        const char* text;
        Vector2i expected;
    };
    // Only spaces separate pieces, and runs of them count as one. A piece that is no whole number
    // becomes 0 while the other is kept, so "a 4" gives (0, 4); "3\t4" is a single piece and gives
    // (0, 0).
    const Case cases[] = {
        {"3 4", {3, 4}}, {"  3   4 ", {3, 4}}, {"3", {0, 0}},     {"3 4 5", {0, 0}}, {"a 4", {0, 4}},
        {"", {0, 0}},    {"-7 12", {-7, 12}},  {"1.5 2", {0, 2}}, {"3\t4", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Vector2i::FromText(c.text), c.expected);
    }
}

TEST(Vector2iTest, TextFormReadsBack) {
    const Vector2i v(-5, 17);
    EXPECT_EQ(v.ToString(), "-5  17");
    EXPECT_EQ(Vector2i::FromText(v.ToString()), v);
}

TEST(Vector2iTest, ArithmeticEqualityAndHash) {
    // The distance adds the differences per axis, 3 + 4 = 7; a straight line would give 5.
    EXPECT_EQ(Vector2i::Distance({1, 2}, {-2, 6}), 7);
    EXPECT_EQ(Vector2i(1, 2) + Vector2i(3, -5), Vector2i(4, -3));
    // The sum wraps around at the int limits, which plain signed addition in C++ does not
    // guarantee.
    EXPECT_EQ((Vector2i(INT_MAX, 0) + Vector2i::one), Vector2i(INT_MIN, 1));
    EXPECT_EQ(Vector2i(6, 3).GetHashCode(), 6 ^ 3);
    EXPECT_TRUE(Vector2i(2, 3).Equals(System::Box(Vector2i(2, 3))));
    EXPECT_FALSE(Vector2i(2, 3).Equals(System::Box(Vector2i(3, 2))));
    EXPECT_FALSE(Vector2i(2, 3).Equals(System::Box(23)));
    EXPECT_FALSE(Vector2i(2, 3).Equals(nullptr));
    EXPECT_EQ(Vector2i::left + Vector2i::up, Vector2i(-1, 1));
    EXPECT_EQ(Vector2i::right + Vector2i::down, Vector2i(1, -1));
    const Engine::Vector3 v3 = Vector2i(2, -3).ConvertToV3();
    EXPECT_EQ(v3.x, 2.0f);
    EXPECT_EQ(v3.y, -3.0f);
    EXPECT_EQ(v3.z, 0.0f);
}

}  // namespace
