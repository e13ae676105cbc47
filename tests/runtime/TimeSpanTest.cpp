/*
 * Pins down TimeSpan as a signed count of 100 ns ticks: what the factories and constructors store,
 * how the parts and totals are read back, and where arithmetic leaves the range. Most expectations
 * compare exact ticks or whole spans; only results of type double use a floating-point comparison.
 */
#include "runtime/TimeSpan.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "runtime/Exceptions.h"

namespace {

using System::TimeSpan;

TEST(TimeSpanTest, FactoriesAndTotalsAgree) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
    };
    // One millisecond is 10,000 ticks, so 1.5 ms gives 15,000. Three arguments mean hours,
    // minutes, seconds: 1:02:03 is 3,723 s, or 37,230,000,000 ticks. Five arguments start with
    // days.
    const Case cases[] = {
        {TimeSpan::FromMilliseconds(1.5), 15'000},  {TimeSpan::FromSeconds(2), 20'000'000},
        {TimeSpan::FromSeconds(-0.25), -2'500'000}, {TimeSpan::FromMinutes(1.5), 900'000'000},
        {TimeSpan::FromHours(1), 36'000'000'000},   {TimeSpan::FromDays(1), 864'000'000'000},
        {TimeSpan::FromSeconds(1e-7), 1},  // one tick survives, no rounding to milliseconds
        {TimeSpan(1, 2, 3), 37'230'000'000},        {TimeSpan(1, 0, 0, 0, 5), 864'000'000'000 + 50'000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.Ticks(), c.ticks) << c.span.ToString();

    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // Totals express the whole span in one unit with its fraction, unlike the parts above: 90
    // minutes are 1.5 total hours.
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(1.25).TotalMilliseconds(), 1250.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(500).TotalSeconds(), 0.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(30).TotalMinutes(), 0.5);
    EXPECT_EQ(TimeSpan(-1, -2, -3).Minutes(), -2);  // components carry the sign
}

TEST(TimeSpanTest, ArithmeticAndComparison) {
    TimeSpan a = TimeSpan::FromSeconds(3);
    TimeSpan b = TimeSpan::FromSeconds(1);
    EXPECT_EQ(a + b, TimeSpan::FromSeconds(4));
    EXPECT_EQ(b - a, TimeSpan::FromSeconds(-2));
    EXPECT_EQ((b - a).Duration(), TimeSpan::FromSeconds(2));
    EXPECT_EQ(-a, TimeSpan::FromSeconds(-3));
    EXPECT_EQ(a * 0.5, TimeSpan::FromSeconds(1.5));
    EXPECT_EQ(a / 2.0, TimeSpan::FromSeconds(1.5));
    // Dividing by a span gives a plain ratio, while dividing by a number gives a span.
    EXPECT_DOUBLE_EQ(a / b, 3.0);
    EXPECT_LT(b, a);
    EXPECT_GT(TimeSpan::MaxValue(), a);
    EXPECT_EQ(TimeSpan::Zero().Ticks(), 0);
}

TEST(TimeSpanTest, OutOfRangeThrows) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), System::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), System::OverflowException);
    // The minimum lies one tick further from zero than the maximum, so its negation does not fit.
    EXPECT_THROW(-TimeSpan::MinValue(), System::OverflowException);
    EXPECT_THROW(TimeSpan::FromDays(1e20), System::OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), System::OverflowException);
    // NaN is rejected as a bad argument, whereas infinity counts as out of range.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), System::ArgumentException);
}

TEST(TimeSpanTest, ToStringUsesTheConstantForm) {
    EXPECT_EQ(TimeSpan::Zero().ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan::FromSeconds(-90).ToString(), "-00:01:30");
    EXPECT_EQ(TimeSpan::MaxValue().ToString(), "10675199.02:48:05.4775807");
    // The last digit is 8 where the maximum has 7, so this text cannot be had by negating the span
    // first.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

}  // namespace
