/*
 * Implements the checked side of a tick-based duration: building one from parts or floating point,
 * arithmetic, conversion to chrono and formatting. Values computed in double pass through one
 * rounding and range check, and sums of integer parts through a 128-bit one. Results outside the
 * signed 64-bit range throw instead of wrapping, except in the chrono conversion, which clamps.
 */
#include "runtime/TimeSpan.h"

#include <fmt/format.h>
#include <cmath>

#include "runtime/Exceptions.h"

namespace System {

namespace {

const char* const kOverflowText = "TimeSpan overflowed because the duration is too long.";

std::int64_t Checked(double ticks) {
    // Tested first because NaN fails both range comparisons below and would reach the cast, where
    // the result is undefined.
    if (std::isnan(ticks))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // Halves round away from zero: 2.5 ticks become 3 and -2.5 become -3.
    double rounded = std::round(ticks);
    // 2^63 is the first double outside the signed 64-bit range.
    if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0)
        throw OverflowException(kOverflowText);
    return static_cast<std::int64_t>(rounded);
}

std::int64_t CheckedTicks(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Summed in 128 bits because one part alone can pass 64 bits: INT_MAX days is about 1.9e21
    // ticks, against a limit near 9.2e18. Parts of opposite sign may also cancel back into range,
    // so the check waits for the total.
    __int128 total = static_cast<__int128>(days) * TimeSpan::TicksPerDay +
                     static_cast<__int128>(hours) * TimeSpan::TicksPerHour +
                     static_cast<__int128>(minutes) * TimeSpan::TicksPerMinute +
                     static_cast<__int128>(seconds) * TimeSpan::TicksPerSecond +
                     static_cast<__int128>(milliseconds) * TimeSpan::TicksPerMillisecond;
    if (total > INT64_MAX || total < INT64_MIN) throw ArgumentOutOfRangeException({}, kOverflowText);
    return static_cast<std::int64_t>(total);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedTicks(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return TimeSpan(Checked(value * TicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return TimeSpan(Checked(value * TicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return TimeSpan(Checked(value * TicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double value) {
    return TimeSpan(Checked(value * TicksPerHour));
}
TimeSpan TimeSpan::FromDays(double value) {
    return TimeSpan(Checked(value * TicksPerDay));
}

std::chrono::nanoseconds TimeSpan::ToChrono() const {
    // Saturates: a span beyond ~292 years of nanoseconds is clamped.
    constexpr std::int64_t limit = INT64_MAX / 100;
    if (ticks_ > limit) return std::chrono::nanoseconds::max();
    if (ticks_ < -limit) return std::chrono::nanoseconds::min();
    return std::chrono::nanoseconds(ticks_ * 100);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kOverflowText);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kOverflowText);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (ticks_ == INT64_MIN)
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks_ == INT64_MIN)
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::operator*(double factor) const {
    // Goes through double, so spans beyond 2^53 ticks (about 28 years) can lose their lowest
    // digits even with a factor of 1.
    return TimeSpan(Checked(static_cast<double>(ticks_) * factor));
}

TimeSpan TimeSpan::operator/(double divisor) const {
    // A zero divisor is caught by Checked: a nonzero span gives infinity and OverflowException, a
    // zero span gives NaN and ArgumentException.
    return TimeSpan(Checked(static_cast<double>(ticks_) / divisor));
}

std::string TimeSpan::ToString() const {
    std::string text;
    // Work in unsigned so MinValue has a magnitude.
    std::uint64_t magnitude =
        ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    if (ticks_ < 0) text += '-';
    // For example, 937,845,000,000 ticks give 1 day, then 02:03:04 and a fraction of 5,000,000,
    // printed as "1.02:03:04.5000000". Days and fraction are left out when zero.
    std::uint64_t days = magnitude / TicksPerDay;
    std::uint64_t rest = magnitude % TicksPerDay;
    if (days != 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, (rest / TicksPerMinute) % 60,
                        (rest / TicksPerSecond) % 60);
    std::uint64_t fraction = rest % TicksPerSecond;
    if (fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace System
