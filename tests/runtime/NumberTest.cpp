/*
 * Checks number formatting and parsing against tables of exact texts, mostly in both directions: a
 * double is written, its text is read back, and value and sign must match. Parsing comes in a
 * strict invariant form and a lenient form that also takes a decimal comma and Unicode signs. The
 * Try functions report failure by returning false, while the Parse functions throw and tell
 * malformed text from a value out of range.
 */
#include "runtime/Number.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/Exceptions.h"

namespace {

using System::Number;

constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(NumberTest, DoubleTextInG17AndRoundTripForms) {
    struct Case {
        double value;
        // The shortest digits that read back to the same double, expected both for "R" and for the
        // default format. The g17 field holds up to 17 significant digits instead, so 0.1 becomes
        // 0.10000000000000001 there.
        const char* r;
        const char* g17;
    };
    // The two forms switch to an exponent at different sizes. 1e15 is already "1E+15" in the short
    // form, while G17 writes its digits out until 1e17. Small values switch together: 0.0001 stays
    // fixed and 0.00001 does not.
    const Case cases[] = {
        {0.1, "0.1", "0.10000000000000001"},
        {1.0 / 3, "0.3333333333333333", "0.33333333333333331"},
        {1e21, "1E+21", "1E+21"},
        {1e-7, "1E-07", "9.9999999999999995E-08"},
        {-0.0, "-0", "-0"},
        {0.0, "0", "0"},
        {std::numeric_limits<double>::denorm_min(), "5E-324", "4.9406564584124654E-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::lowest(), "-1.7976931348623157E+308", "-1.7976931348623157E+308"},
        {std::nan(""), "NaN", "NaN"},
        {Inf, "Infinity", "Infinity"},
        {-Inf, "-Infinity", "-Infinity"},
        // Where the fixed layout gives way to the exponent.
        {1e15, "1E+15", "1000000000000000"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e16, "1E+16", "10000000000000000"},
        {1e17, "1E+17", "1E+17"},
        {0.0001, "0.0001", "0.0001"},
        {0.00001, "1E-05", "1.0000000000000001E-05"},
        {12345678901234567890.0, "1.2345678901234567E+19", "1.2345678901234567E+19"},
        {2.5, "2.5", "2.5"},
        {-1.5e-10, "-1.5E-10", "-1.5E-10"},
        {100.0, "100", "100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Number::ToString(c.value, "R"), c.r) << c.r;
        EXPECT_EQ(Number::ToString(c.value), c.r) << c.r;
        EXPECT_EQ(Number::ToString(c.value, "G17"), c.g17) << c.r;
        double back = 0;
        ASSERT_TRUE(Number::TryParseDouble(c.g17, back)) << c.g17;
        // NaN compares unequal to itself, so it cannot go through the equality checks below.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(back, c.value) << c.g17;
            // -0.0 equals 0.0, so the comparison above would miss a lost minus sign.
            EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.g17;
            EXPECT_EQ(Number::ParseDouble(c.r), c.value) << c.r;
        }
    }
}

TEST(NumberTest, OtherFormatsAndFloats) {
    EXPECT_EQ(Number::ToString(3.14159, "G3"), "3.14");
    // The decimal exponent 6 is not below the precision 3, so G3 changes to scientific layout:
    // 1.23E+06.
    EXPECT_EQ(Number::ToString(1234567.0, "G3"), "1.23E+06");
    EXPECT_EQ(Number::ToString(2.5, "F2"), "2.50");
    // F never uses an exponent, so 1e21 is written out as a 1 and 21 zeros.
    EXPECT_EQ(Number::ToString(1e21, "F0"), "1000000000000000000000");
    EXPECT_THROW(Number::ToString(1.0, "X"), System::FormatException);

    EXPECT_EQ(Number::ToString(0.1f), "0.1");
    EXPECT_EQ(Number::ToString(3.0f), "3");
    EXPECT_EQ(Number::ToString(1e20f), "1E+20");
    EXPECT_EQ(Number::ToString(1e6f), "1000000");
    // Floats change to the exponent at 1e7, much earlier than the 1e15 of doubles.
    EXPECT_EQ(Number::ToString(1e7f), "1E+07");
    // Its decimal exponent is 7, as for 1e7, yet it stays fixed: the layout also depends on how
    // many digits the value needs, here eight against one.
    EXPECT_EQ(Number::ToString(16777216.0f), "16777216");
    EXPECT_EQ(Number::ToString(std::numeric_limits<float>::max()), "3.4028235E+38");
    EXPECT_EQ(Number::ToString(std::numeric_limits<float>::denorm_min()), "1E-45");
    EXPECT_EQ(Number::ToString(-0.0f), "-0");
    EXPECT_EQ(Number::ParseFloat("0.1"), 0.1f);

    EXPECT_EQ(Number::ToString(-42), "-42");
    // The magnitude of this minimum does not fit a signed 64-bit integer, so code that negates
    // first and then prints the digits would overflow.
    EXPECT_EQ(Number::ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Number::ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(NumberTest, ParsesDoublesInvariantly) {
    struct Case {
        const char* text;
        double value;
    };
    // Outer spaces, a leading plus and a missing digit on one side of the point are accepted. A
    // magnitude beyond the range is no failure: 1e400 reads as infinity and 1e-400 as zero.
    const Case good[] = {
        {"1.5", 1.5},      {" -2.25 ", -2.25},
        {"+3", 3},         {".5", 0.5},
        {"5.", 5},         {"1e5", 1e5},
        {"1E+21", 1e21},   {"2.5e-3", 2.5e-3},
        {"infinity", Inf}, {"-Infinity", -Inf},
        {"1e400", Inf},    {"-1e400", -Inf},
        {"1e-400", 0},     {"0.10000000000000001", 0.1},
    };
    for (const auto& c : good) {
        // Starts at -1 so that a result of 0, as for "1e-400", proves the value was written.
        double value = -1;
        ASSERT_TRUE(Number::TryParseDouble(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    double nan = 0;
    EXPECT_TRUE(Number::TryParseDouble("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));

    // A comma is no decimal separator in invariant text, and never silently a group separator.
    const char* bad[] = {"",      " ",    "-",   "1,5",    "1,234.5", "abc", "1e", "e5",
                         "1.2.3", "0x10", "inf", "nan(1)", "1 2",     "--1", "."};
    for (const char* text : bad) {
        double value = 7;
        EXPECT_FALSE(Number::TryParseDouble(text, value)) << text;
        EXPECT_EQ(value, 7) << "untouched on failure: " << text;
        EXPECT_THROW(Number::ParseDouble(text), System::FormatException) << text;
    }
}

TEST(NumberTest, LenientParseReadsTextFromOtherCultures) {
    struct Case {
        const char* text;
        double value;
    };
    // A single comma counts as the decimal separator. The minus literals are split after the
    // escape because a hex escape takes every hex digit that follows, so the 2 of "2,5" would
    // become part of it.
    const Case good[] = {
        {"0.10000000000000001", 0.1},
        {"0,10000000000000001", 0.1},
        {"-1,5", -1.5},
        {"\xE2\x88\x92"
         "2,5",
         -2.5},  // U+2212 minus
        {"1,5E+21", 1.5e21},
        {"\xE2\x88\x9E", Inf},               // ∞
        {"\xE2\x88\x92\xE2\x88\x9E", -Inf},  // −∞
    };
    for (const auto& c : good) {
        double value = 0;
        ASSERT_TRUE(Number::TryParseDoubleLenient(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // More than one separator is refused even here, since it would take a guess to tell grouping
    // from decimals.
    for (const char* text : {"1,234,567", "1.234,5", "1,234.5", "abc", ""}) {
        double value = 0;
        EXPECT_FALSE(Number::TryParseDoubleLenient(text, value)) << text;
    }
}

TEST(NumberTest, ParsesIntegersWithRangeChecks) {
    int i = 0;
    // Both ends of the range are accepted, and 2147483648, one past the upper end, is refused.
    EXPECT_TRUE(Number::TryParse(" -2147483648 ", i));
    EXPECT_EQ(i, std::numeric_limits<int>::min());
    EXPECT_TRUE(Number::TryParse("+2147483647", i));
    EXPECT_EQ(i, std::numeric_limits<int>::max());
    EXPECT_FALSE(Number::TryParse("2147483648", i));
    EXPECT_FALSE(Number::TryParse("1.0", i));
    EXPECT_FALSE(Number::TryParse("", i));
    EXPECT_FALSE(
        Number::TryParse("\xE2\x88\x92"
                         "1",
                         i));  // only the lenient form takes U+2212

    std::int64_t binaryDate = 0;
    EXPECT_TRUE(Number::TryParse("-8584819066854775808", binaryDate));
    EXPECT_EQ(binaryDate, -8584819066854775808LL);
    EXPECT_TRUE(
        Number::TryParseLenient("\xE2\x88\x92"
                                "8584819066854775808",
                                binaryDate));
    EXPECT_EQ(binaryDate, -8584819066854775808LL);
    EXPECT_FALSE(Number::TryParse("99999999999999999999999", binaryDate));

    std::uint32_t u = 5;
    EXPECT_FALSE(Number::TryParse("-1", u));
    // A minus sign is allowed for an unsigned type as long as the value is zero. u starts at 5, so
    // the 0 below shows it was written.
    EXPECT_TRUE(Number::TryParse("-0", u));
    EXPECT_EQ(u, 0u);
    std::uint64_t big = 0;
    EXPECT_TRUE(Number::TryParse("18446744073709551615", big));
    EXPECT_EQ(big, std::numeric_limits<std::uint64_t>::max());

    EXPECT_EQ(Number::Parse<short>("-32768"), -32768);
    // Caught by hand because the message is checked too: it names the managed type, with "an" or
    // "a" to fit. FAIL covers the case where nothing is thrown.
    try {
        Number::Parse<int>("3000000000");
        FAIL();
    } catch (const System::OverflowException& e) {
        EXPECT_EQ(e.Message(), "Value was either too large or too small for an Int32.");
    }
    try {
        // A negative number for an unsigned type is well-formed text, so it counts as overflow and
        // not as a format error.
        Number::Parse<std::uint16_t>("-5");
        FAIL();
    } catch (const System::OverflowException& e) {
        EXPECT_EQ(e.Message(), "Value was either too large or too small for a UInt16.");
    }
    EXPECT_THROW(Number::Parse<int>("12a"), System::FormatException);
}

}  // namespace
