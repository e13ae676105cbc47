/*
 * Declares a duration value held as a single signed 64-bit tick count, from which the components,
 * totals and comparisons are computed. Factories and constructors turn other units into ticks, and
 * the operators forward to the named methods, so both forms share the same overflow checks.
 * Objects are plain values with no shared state.
 */
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

namespace System {

// A duration in 100 ns ticks. Arithmetic that leaves the 64-bit range throws OverflowException.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    // Each unit is built from the one below it, so a day comes to 864,000,000,000 ticks.
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Parts may be negative or exceed their usual range: 0 hours and 90 minutes equal 1 hour and
    // 30 minutes.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // Rounded to the nearest tick. NaN throws ArgumentException, out of range OverflowException.
    static TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    template <class Rep, class Period>
    static TimeSpan FromChrono(std::chrono::duration<Rep, Period> d) {
        // One tick is 1/10,000,000 second. duration_cast truncates toward zero, so 199 ns gives 1
        // tick and -199 ns gives -1, whereas the floating-point factories round.
        return TimeSpan(
            std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(d)
                .count());
    }
    std::chrono::nanoseconds ToChrono() const;

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components (truncated toward zero, sign of the whole span).
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // Minus 90 minutes gives Hours() -1 and Minutes() -30, because C++ division truncates and the
    // remainder keeps the sign of the dividend.
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    // The whole span in one unit, fraction included: 90 minutes give 1.5 here, while Hours() gives
    // 1.
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    TimeSpan Duration() const;  // absolute value

    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan operator-() const { return Negate(); }
    // Add throws before the assignment happens, so an overflow leaves this span unchanged.
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    TimeSpan operator*(double factor) const;
    TimeSpan operator/(double divisor) const;
    // A ratio without a range check: a zero divisor gives infinity or NaN, not an exception.
    double operator/(TimeSpan other) const {
        return static_cast<double>(ticks_) / static_cast<double>(other.ticks_);
    }

    // Compares ticks_ as signed numbers, so negative spans sort before zero; the defaulted form
    // supplies == as well.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace System
