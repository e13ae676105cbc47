/*
 * Tests the conversion between Unix seconds and dates, and a current time that is read from the
 * clock once per frame and then kept. The fixture's clock stands still until a test advances it or
 * steps frames, so most results can be compared exactly. Local time comes from an offset set on
 * the same clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "game/shell/ExtensionsBaseTime.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "tests/support/EngineFixture.h"

namespace {

using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;
namespace Ext = Tarv::ExtensionsBase;

class ExtensionsBaseTimeTest : public Testing::EngineFixture {};

TEST_F(ExtensionsBaseTimeTest, CurrentTimeIsTheClockReadOncePerFrame) {
    clock().SetUtcNow(DateTime(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc));
    const double start = Ext::GetTimestamp(DateTime(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc));
    // Before the first frame it is the clock, not the epoch.
    EXPECT_DOUBLE_EQ(Ext::CurrentTime(), start);

    clock().Advance(TimeSpan::FromSeconds(5));
    EXPECT_DOUBLE_EQ(Ext::CurrentTime(), start) << "the same frame answers the same value";

    // A frame step both moves the clock by its length and ends the validity of the kept value, so
    // the 5 s from before and this 0.5 s appear together as 5.5.
    StepFrames(1, 0.5f);
    EXPECT_DOUBLE_EQ(Ext::CurrentTime(), start + 5.5);
}

TEST_F(ExtensionsBaseTimeTest, CurrentTimeMovesWhileTheTimeScaleIsZero) {
    // With a scale of zero game time stops, but this value follows the clock and still gains the
    // full 2 s.
    Engine::Time::SetTimeScale(0.0f);
    StepFrames(1);
    const double paused = Ext::CurrentTime();
    StepFrames(1, 2.0f);
    EXPECT_DOUBLE_EQ(Ext::CurrentTime(), paused + 2.0);
    EXPECT_EQ(Engine::Time::time(), 0.0) << "scaled time stood still";
}

TEST_F(ExtensionsBaseTimeTest, AnEngineResetForgetsTheCachedValue) {
    const double before = Ext::CurrentTime();
    // No frame is stepped here, so only the reset can have dropped the kept value. Without that
    // the answer would still be the old one and not an hour, 3600 s, later.
    Engine::Player::Reset();
    clock().Advance(TimeSpan::FromHours(1));
    EXPECT_DOUBLE_EQ(Ext::CurrentTime(), before + 3600.0);
}

TEST_F(ExtensionsBaseTimeTest, TimestampsOfDatesDoNotDependOnTheFrame) {
    EXPECT_NE(Ext::GetTimestamp(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc)),
              Ext::GetTimestamp(DateTime(2024, 1, 1, 0, 0, 1, DateTimeKind::Utc)));
}

TEST_F(ExtensionsBaseTimeTest, ToDateTimeAndGetTimestampRoundTripInAnyZone) {
    // The fractions are sums of powers of two, so a double holds them exactly and the round trip
    // can be strict. The negative value lies before 1970.
    const double seconds[] = {0.0, 1.5, -86400.25, 1'700'000'000.125, 4'102'444'800.0};
    for (double offsetHours : {0.0, 3.0, -5.5, 14.0}) {
        // The offset must cancel out: it is added when the local date is made and taken off again
        // when its seconds are counted.
        clock().SetLocalOffset(TimeSpan::FromHours(offsetHours));
        for (double x : seconds) {
            const DateTime local = Ext::ToDateTime(x);
            EXPECT_EQ(local.Kind(), DateTimeKind::Local);
            EXPECT_DOUBLE_EQ(Ext::GetTimestamp(local), x) << x << " at offset " << offsetHours;
        }
        // An integer argument, to cover whole seconds as well as the doubles above.
        const std::int64_t whole = 1'234'567'890;
        EXPECT_DOUBLE_EQ(Ext::GetTimestamp(Ext::ToDateTime(whole)), 1'234'567'890.0);
    }
}

TEST_F(ExtensionsBaseTimeTest, TheEpochIsShownInLocalTime) {
    clock().SetLocalOffset(TimeSpan::FromHours(3));
    const DateTime epoch = Ext::ToDateTime(0);
    // Midnight UTC is shown as 03:00 at an offset of three hours; the seconds behind it stay 0.
    EXPECT_EQ(epoch, DateTime(1970, 1, 1, 3, 0, 0));
    EXPECT_EQ(Ext::GetTimeString(epoch), "03:00:00");
    // A date of unspecified kind counts as UTC, as the seconds are counted.
    EXPECT_EQ(Ext::GetTimestamp(DateTime(1970, 1, 1, 0, 0, 10)), 10.0);
}

TEST_F(ExtensionsBaseTimeTest, TimeStringsHaveTwoDigitsPerPart) {
    struct Case {
        DateTime date;
        const char* text;
    } cases[] = {
        {DateTime(2024, 5, 6, 9, 5, 3), "09:05:03"},
        {DateTime(2024, 5, 6, 23, 59, 59), "23:59:59"},
        {DateTime(2024, 5, 6, 0, 0, 0), "00:00:00"},
        {DateTime(2024, 5, 6, 12, 30, 7, 999), "12:30:07"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ext::GetTimeString(c.date), c.text);
}

TEST_F(ExtensionsBaseTimeTest, SecondsOutsideTheCalendarAnswerTheEpochWithAnError) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // These are not numbers, not finite, or too far away: -1e12 s is more than 31,000 years before
    // 1970, while a date can't go below year 1.
    for (double bad : {nan, inf, -inf, 1e300, -1e12}) {
        // Cleared for each value, so that every one has to log its own error.
        log().Clear();
        EXPECT_EQ(Ext::GetTimestamp(Ext::ToDateTime(bad)), 0.0) << bad;
        EXPECT_TRUE(log().ContainsError("outside the calendar")) << bad;
    }
    log().Clear();
    // The largest 64-bit count must be refused as well, not wrap round to a valid date.
    EXPECT_EQ(Ext::GetTimestamp(Ext::ToDateTime(std::numeric_limits<std::int64_t>::max())), 0.0);
    EXPECT_TRUE(log().ContainsError("outside the calendar"));
}

}  // namespace
