/*
 * Checks version values by ordering parsed pairs, by reading parts and text back, and by matching
 * each kind of malformed text to its exception. Parse throws for such text, while TryParse returns
 * false and leaves its output untouched.
 */
#include "runtime/Version.h"

#include <gtest/gtest.h>

#include "runtime/Exceptions.h"

namespace {

using System::Version;

TEST(VersionTest, ComparesPartByPartWithMissingPartsLowest) {
    struct Case {
        const char* a;
        const char* b;
        int order;  // sign of a <=> b
    };
    // Parts compare as numbers, so 1.2 sorts below 1.10, and a missing part is lower than a zero,
    // so 1.0 sorts below 1.0.0.
    const Case cases[] = {
        {"1.2", "1.10", -1},       {"1.10", "1.2", 1},       {"2.0", "1.99", 1},      {"1.0", "1.0", 0},
        {"1.0", "1.0.0", -1},      {"1.0.0", "1.0.0.0", -1}, {"1.0.1", "1.0.0.5", 1}, {"01.2", "1.2", 0},
        {"1.2.3.4", "1.2.3.4", 0}, {"0.9.9.9", "1.0", -1},
    };
    for (const auto& c : cases) {
        Version a = Version::Parse(c.a), b = Version::Parse(c.b);
        auto order = a <=> b;
        // An ordering result can be compared only with literal zero, so it is turned into -1, 0 or
        // 1 to match the table.
        int sign = order < 0 ? -1 : order > 0 ? 1 : 0;
        EXPECT_EQ(sign, c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(a == b, c.order == 0) << c.a << " vs " << c.b;
    }
}

TEST(VersionTest, PartsAndText) {
    Version v = Version::Parse(" 1.2.3 ");
    EXPECT_EQ(v.Major(), 1);
    EXPECT_EQ(v.Minor(), 2);
    EXPECT_EQ(v.Build(), 3);
    // A part absent from the text reads as -1, not 0.
    EXPECT_EQ(v.Revision(), -1);
    EXPECT_EQ(v.ToString(), "1.2.3");
    EXPECT_EQ(v.ToString(2), "1.2");
    // Four parts are asked of a version that has three, which is refused rather than padded.
    EXPECT_THROW(v.ToString(4), System::ArgumentException);
    EXPECT_EQ(Version(1, 02).ToString(), "1.2");
    EXPECT_EQ(Version::Parse("01.002").ToString(), "1.2");
    EXPECT_EQ(Version(4, 3, 2, 1).ToString(), "4.3.2.1");
    EXPECT_THROW(Version(1, -1), System::ArgumentOutOfRangeException);
}

TEST(VersionTest, BadTextRaisesTheRightKind) {
    // Too few or too many parts is an argument error; a part that is empty or not a number is a
    // format error.
    EXPECT_THROW(Version::Parse("1"), System::ArgumentException);
    EXPECT_THROW(Version::Parse("1.2.3.4.5"), System::ArgumentException);
    EXPECT_THROW(Version::Parse(""), System::ArgumentException);
    EXPECT_THROW(Version::Parse("1.a"), System::FormatException);
    EXPECT_THROW(Version::Parse("1."), System::FormatException);
    EXPECT_THROW(Version::Parse("1.-2"), System::ArgumentOutOfRangeException);
    EXPECT_THROW(Version::Parse("1.2147483648"), System::OverflowException);
    for (const char* text : {"1", "1.a", "1.-2", "1.2147483648", "", "1..2"}) {
        // No text below could yield 9.9, so a failed parse that wrote to its output would be
        // noticed.
        Version v(9, 9);
        EXPECT_FALSE(Version::TryParse(text, v)) << text;
        EXPECT_EQ(v, Version(9, 9)) << text;
    }
    Version ok;
    EXPECT_TRUE(Version::TryParse("1.2147483647", ok));
    EXPECT_EQ(ok.Minor(), 2147483647);
}

}  // namespace
