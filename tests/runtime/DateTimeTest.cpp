/*
 * Checks the date type from its calendar fields through arithmetic and local conversion to its
 * binary and text forms. A value consists of ticks of 100 ns and a kind, and equality looks at the
 * ticks alone, so tests that care about the kind compare it separately. Conversions between local
 * and UTC take their offset from the installed clock, which the fixture replaces with a manual
 * one. Several tests change that offset midway to see which forms depend on it.
 */
#include "runtime/DateTime.h"

#include <gtest/gtest.h>
#include <memory>

#include "runtime/Clock.h"
#include "runtime/Exceptions.h"
#include "runtime/ManualClock.h"

namespace {

using namespace System;

class DateTimeTest : public ::testing::Test {
protected:
    // The clock member is initialised when the fixture is constructed, so it exists by the time it
    // is installed here.
    void SetUp() override { Clock::Install(clock); }
    // The clock is global, so leaving it installed would carry a test's offset into later tests.
    void TearDown() override { Clock::Reset(); }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

TEST_F(DateTimeTest, CalendarFields) {
    DateTime d(2024, 2, 29, 13, 45, 30, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 123);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 123));

    // Fixed points of the tick scale.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // 10,957 days after 1970-01-01, at 864,000,000,000 ticks a day.
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue().Month(), 12);
    EXPECT_EQ(DateTime::MaxValue().Day(), 31);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
    // Century years are leap years only when divisible by 400, so 1900 and 2000 differ.
    EXPECT_EQ(DateTime(1900, 12, 31).DayOfYear(), 365);  // not a leap year
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);  // a leap year
}

TEST_F(DateTimeTest, RoundTripsEveryDayThroughItsFields) {
    // Walks day by day over several 400-year cycle edges.
    for (int year : {1, 100, 400, 1600, 1900, 2000, 2100, 9999}) {
        for (DateTime d(year, 1, 1); d.Year() == year; d = d.AddDays(1)) {
            ASSERT_EQ(DateTime(d.Year(), d.Month(), d.Day()), d) << year << " day " << d.DayOfYear();
            // Adding a day to the last representable date would throw, and the loop condition
            // alone would not stop before that.
            if (year == 9999 && d.Month() == 12 && d.Day() == 31) break;
        }
    }
}

TEST_F(DateTimeTest, AddingAndDifference) {
    DateTime d(2024, 1, 31, 12, 0, 0, DateTimeKind::Utc);
    // When the target month is too short, the day is clamped to its last one: 31 January becomes
    // 29 February.
    EXPECT_EQ(d.AddMonths(1), DateTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(d.AddMonths(-2), DateTime(2023, 11, 30, 12, 0, 0));
    // The order matters: the year step gives 31 January 2025, and the month step then clamps to 28
    // February.
    EXPECT_EQ(d.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 12, 0, 0));
    EXPECT_EQ(d.AddMonths(1).Kind(), DateTimeKind::Utc);
    // Fractions of a day count: noon on 31 January plus 36 hours is midnight at the start of 2
    // February.
    EXPECT_EQ(d.AddDays(1.5), DateTime(2024, 2, 2));
    EXPECT_EQ(d.AddHours(-12), DateTime(2024, 1, 31));
    EXPECT_EQ(d.AddMinutes(90).Minute(), 30);
    EXPECT_EQ(d.AddSeconds(0.5).Millisecond(), 500);
    EXPECT_EQ(d.AddMilliseconds(1).Ticks() - d.Ticks(), TimeSpan::TicksPerMillisecond);
    // 2024 has a 29 February, so the gap is two days.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan::FromDays(2));
    EXPECT_EQ(d + TimeSpan::FromHours(12), DateTime(2024, 2, 1));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    // Equality ignores the kind, as in the managed runtime.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc),
              DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local));

    // Leaving the range at either end throws instead of wrapping or clamping, unlike the local
    // conversion further down.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddMonths(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, LocalConversionsUseTheClockOffset) {
    // 22:00 UTC plus 3 hours crosses midnight, so the date changes along with the hour.
    clock->SetLocalOffset(TimeSpan::FromHours(3));
    DateTime utc(2024, 5, 1, 22, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 5, 2, 1, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // A value that is already local is returned unchanged; the offset is not added twice.
    EXPECT_EQ(local.ToLocalTime(), local);
    // Unspecified is taken as local going to UTC and as UTC going to local.
    EXPECT_EQ(DateTime(2024, 5, 2, 1, 0, 0).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2024, 5, 1, 22, 0, 0).ToLocalTime(), local);
    // Clamped at the ends instead of throwing.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
}

TEST_F(DateTimeTest, BinaryFormRoundTripsAcrossAnOffsetChange) {
    // Each row is written under one offset and read under another. Only the local row should come
    // back with different ticks.
    struct Case {
        const char* name;
        DateTime value;
        std::int64_t binary;  // under +02:00
        DateTime readUnder;   // read back under -05:00
    };
    // The ticks fit in the low 62 bits, which leaves bit 62 to mark UTC and bit 63 to mark local.
    // An unspecified value sets neither, so its binary form equals its ticks.
    const std::int64_t t = DateTime(2024, 1, 1, 12, 0, 0).Ticks();
    const std::int64_t h = TimeSpan::TicksPerHour;
    const Case cases[] = {
        {"unspecified", DateTime(t, DateTimeKind::Unspecified), t, DateTime(t, DateTimeKind::Unspecified)},
        {"utc", DateTime(t, DateTimeKind::Utc), t | (std::int64_t{1} << 62), DateTime(t, DateTimeKind::Utc)},
        // 12:00 at +02:00 is 10:00 UTC, which is 05:00 at -05:00.
        {"local", DateTime(t, DateTimeKind::Local),
         static_cast<std::int64_t>(static_cast<std::uint64_t>(t - 2 * h) | (1ULL << 63)),
         DateTime(t - 7 * h, DateTimeKind::Local)},
        {"min unspecified", DateTime::MinValue(), 0, DateTime::MinValue()},
        {"max utc", DateTime(DateTime::MaxTicks, DateTimeKind::Utc),
         DateTime::MaxTicks | (std::int64_t{1} << 62), DateTime(DateTime::MaxTicks, DateTimeKind::Utc)},
    };
    for (const auto& c : cases) {
        clock->SetLocalOffset(TimeSpan::FromHours(2));
        // A local value is stored as UTC ticks, so the result depends on the offset in force at
        // this moment.
        std::int64_t binary = c.value.ToBinary();
        EXPECT_EQ(binary, c.binary) << c.name;
        DateTime same = DateTime::FromBinary(binary);
        // Ticks and kind are checked one by one because comparing the dates would overlook a wrong
        // kind.
        EXPECT_EQ(same.Ticks(), c.value.Ticks()) << c.name;
        EXPECT_EQ(same.Kind(), c.value.Kind()) << c.name;

        clock->SetLocalOffset(TimeSpan::FromHours(-5));
        // The same number is decoded under the new offset. UTC and unspecified values do not
        // consult it, while a local one is shifted to the new local time.
        DateTime moved = DateTime::FromBinary(binary);
        EXPECT_EQ(moved.Ticks(), c.readUnder.Ticks()) << c.name;
        EXPECT_EQ(moved.Kind(), c.readUnder.Kind()) << c.name;
        if (c.value.Kind() == DateTimeKind::Local) {
            // The same instant once both are seen in UTC (7 hours between +02:00 and -05:00).
            EXPECT_EQ(moved.Ticks() + 5 * h, c.value.Ticks() - 2 * h) << c.name;
        }
    }
    EXPECT_LT(DateTime(t, DateTimeKind::Local).ToBinary(), 0);  // the local flag is the sign bit
}

TEST_F(DateTimeTest, LocalBinaryNearTheStartWrapsAndComesBack) {
    // 00:30 local at +01:00 is before the first UTC tick: the stored ticks wrap below the flags.
    clock->SetLocalOffset(TimeSpan::FromHours(1));
    // Half an hour minus the one-hour offset gives -30 minutes in ticks. Reading has to recognise
    // the wrapped value as negative before it adds the hour back.
    DateTime early(TimeSpan::FromMinutes(30).Ticks(), DateTimeKind::Local);
    DateTime back = DateTime::FromBinary(early.ToBinary());
    EXPECT_EQ(back.Ticks(), early.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, BadBinaryDataThrowsArgumentException) {
    // One tick past the maximum still fits in the 62 tick bits, so the range check must reject it,
    // both without a flag and with the UTC flag.
    for (std::int64_t data : {DateTime::MaxTicks + 1, (DateTime::MaxTicks + 1) | (std::int64_t{1} << 62)}) {
        EXPECT_THROW(DateTime::FromBinary(data), ArgumentException) << data;
    }
}

TEST_F(DateTimeTest, FormatsIsoAndRoundTripForms) {
    // -330 minutes is -05:30. It shows up just in the "o" form of a local value, since the other
    // formats here do not print an offset.
    clock->SetLocalOffset(TimeSpan::FromMinutes(-330));
    DateTime d(2024, 3, 9, 7, 5, 4, 321, DateTimeKind::Utc);
    EXPECT_EQ(d.ToIsoString(), "2024-03-09T07:05:04Z");
    // The "o" form prints seven fraction digits, one per tick, and its ending follows the kind: Z,
    // nothing or the offset.
    EXPECT_EQ(d.ToString("o"), "2024-03-09T07:05:04.3210000Z");
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Unspecified).ToString("o"),
              "2024-03-09T07:05:04.3210000");
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Local).ToString("o"),
              "2024-03-09T07:05:04.3210000-05:30");
    EXPECT_EQ(d.ToString("s"), "2024-03-09T07:05:04");
    EXPECT_EQ(d.ToString("u"), "2024-03-09 07:05:04Z");
    EXPECT_EQ(d.ToString(), "03/09/2024 07:05:04");
    // Text in single quotes is copied literally, otherwise its letters would be read as format
    // specifiers.
    EXPECT_EQ(d.ToString("dd.MM.yy hh:mm tt 'at' fff"), "09.03.24 07:05 AM at 321");
    EXPECT_EQ(d.ToString("ddd, d MMM yyyy / dddd MMMM"), "Sat, 9 Mar 2024 / Saturday March");
    // The year is padded to four digits, and Z is appended although this value has no kind.
    EXPECT_EQ(DateTime(12, 1, 1).ToIsoString(), "0012-01-01T00:00:00Z");
}

TEST_F(DateTimeTest, ParsesIsoTextsAndRejectsBadOnes) {
    clock->SetLocalOffset(TimeSpan::FromHours(2));
    const std::int64_t noon = DateTime(2024, 3, 9, 12, 0, 0).Ticks();
    const std::int64_t h = TimeSpan::TicksPerHour;
    struct Case {
        const char* text;
        DateTimeStyles styles;
        std::int64_t ticks;
        DateTimeKind kind;
    };
    // Expected ticks are relative to noon under a clock offset of +2 hours. For example, 12:00 at
    // +05:00 is 07:00 UTC and 09:00 local, hence noon - 3 * h. Fractions are scaled to seven
    // digits, so .5 gives 5,000,000 ticks, and further digits are cut off, not rounded: .123456789
    // gives 1,234,567.
    const Case good[] = {
        // A UTC text reads back as a local date by default, as the standard parser does.
        {"2024-03-09T12:00:00Z", DateTimeStyles::None, noon + 2 * h, DateTimeKind::Local},
        {"2024-03-09T12:00:00Z", DateTimeStyles::RoundtripKind, noon, DateTimeKind::Utc},
        {"2024-03-09T12:00:00Z", DateTimeStyles::AdjustToUniversal, noon, DateTimeKind::Utc},
        {"2024-03-09T12:00:00", DateTimeStyles::None, noon, DateTimeKind::Unspecified},
        {"2024-03-09T12:00:00", DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal, noon,
         DateTimeKind::Utc},
        {"2024-03-09 12:00:00", DateTimeStyles::None, noon, DateTimeKind::Unspecified},
        {"  2024-03-09T12:00  ", DateTimeStyles::None, noon, DateTimeKind::Unspecified},
        {"2024-03-09", DateTimeStyles::None, DateTime(2024, 3, 9).Ticks(), DateTimeKind::Unspecified},
        {"2024-03-09T12:00:00.1234567Z", DateTimeStyles::RoundtripKind, noon + 1'234'567, DateTimeKind::Utc},
        {"2024-03-09T12:00:00.5", DateTimeStyles::None, noon + 5'000'000, DateTimeKind::Unspecified},
        {"2024-03-09T12:00:00.123456789", DateTimeStyles::None, noon + 1'234'567, DateTimeKind::Unspecified},
        // An offset text gives the instant, shown in the clock's local time.
        {"2024-03-09T12:00:00.0000000+05:00", DateTimeStyles::None, noon - 3 * h, DateTimeKind::Local},
        {"2024-03-09T12:00:00-01:00", DateTimeStyles::RoundtripKind, noon + 3 * h, DateTimeKind::Local},
        {"2024-03-09T12:00:00+0500", DateTimeStyles::AdjustToUniversal, noon - 5 * h, DateTimeKind::Utc},
        {"03/09/2024 12:00:00", DateTimeStyles::None, noon, DateTimeKind::Unspecified},
        {"3/9/2024", DateTimeStyles::None, DateTime(2024, 3, 9).Ticks(), DateTimeKind::Unspecified},
    };
    for (const auto& c : good) {
        DateTime result;
        // Stops at the first text that fails, since the fields of the result would mean nothing
        // after that.
        ASSERT_TRUE(DateTime::TryParse(c.text, result, c.styles)) << c.text;
        EXPECT_EQ(result.Ticks(), c.ticks) << c.text;
        EXPECT_EQ(result.Kind(), c.kind) << c.text;
        EXPECT_EQ(DateTime::Parse(c.text, c.styles).Ticks(), c.ticks) << c.text;
    }

    // Besides broken syntax, the list has well-formed texts with impossible values. Slash dates
    // are read month first, so 13/01/2024 names month 13. The offsets on the first and last dates
    // push the UTC instant outside the supported range.
    const char* bad[] = {"",
                         "   ",
                         "2024",
                         "2024-13-01",
                         "2024-02-30",
                         "2023-02-29T00:00:00",
                         "2024-03-09T24:00:00",
                         "2024-03-09T12:60:00",
                         "2024-03-09T12:00:61",
                         "2024-03-09T12:00:00Zjunk",
                         "2024-03-09T12:00:00+",
                         "2024-03-09T12:00:00+15:00",
                         "2024-03-09T12:00:00.",
                         "2024/03/09",
                         "24-03-09",
                         "abc",
                         "0000-01-01",
                         "0001-01-01T00:00:00+01:00",
                         "9999-12-31T23:59:59-01:00",
                         "13/01/2024",
                         "2024-03-09x12:00:00"};
    for (const char* text : bad) {
        DateTime result(5);
        // The same text must fail in both forms: a false result from TryParse and an exception
        // from Parse.
        EXPECT_FALSE(DateTime::TryParse(text, result)) << text;
        EXPECT_THROW(DateTime::Parse(text), FormatException) << text;
    }
    try {
        DateTime::Parse("nope");
    } catch (const FormatException& e) {
        EXPECT_EQ(e.Message(), "String 'nope' was not recognized as a valid DateTime.");
    }
}

TEST_F(DateTimeTest, FormatThenParseKeepsTicksAndKind) {
    // An offset that is not a whole number of hours shows that the minutes of the offset survive
    // the text form, here as +00:45.
    clock->SetLocalOffset(TimeSpan::FromMinutes(45));
    for (auto kind : {DateTimeKind::Utc, DateTimeKind::Unspecified, DateTimeKind::Local}) {
        // The extra 1,234,567 ticks fill all seven fraction digits, so a lost digit would change
        // the result.
        DateTime d(DateTime(2031, 7, 4, 23, 59, 58).Ticks() + 1'234'567, kind);
        // RoundtripKind is needed here. With the default style a UTC text comes back as a local
        // date, which would change both the ticks and the kind.
        DateTime back = DateTime::Parse(d.ToString("o"), DateTimeStyles::RoundtripKind);
        EXPECT_EQ(back.Ticks(), d.Ticks());
        EXPECT_EQ(back.Kind(), kind);
    }
}

}  // namespace
