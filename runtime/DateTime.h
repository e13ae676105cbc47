#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/TimeSpan.h"

namespace System {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How Parse treats a zone in the text: a "Z" or "+hh:mm" text normally gives a local date
// (converted to the clock's local offset); RoundtripKind keeps "Z" as Utc; AdjustToUniversal
// answers Utc; AssumeUniversal reads a text without zone as UTC.
enum class DateTimeStyles { None = 0, AdjustToUniversal = 1, AssumeUniversal = 2, RoundtripKind = 4 };
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<int>(a) | static_cast<int>(b));
}

// A date and time in 100 ns ticks from 0001-01-01 00:00:00, with a kind. Comparison looks at
// the ticks only, as the managed runtime does. Local conversions use Clock::LocalOffset().
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Out-of-range ticks or fields throw ArgumentOutOfRangeException.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UtcNow();  // Clock::UtcNow()
    static DateTime Now();     // Clock::Now()
    static DateTime Today();   // Now().Date()

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    System::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Results outside MinValue..MaxValue throw ArgumentOutOfRangeException. The kind is kept.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;  // the day is clamped to the target month
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan value) const { return AddTicks(-value.Ticks()); }

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Utc stays; Local subtracts the offset; Unspecified is taken as local. Clamped to the range.
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified (taken as UTC) add the offset. Clamped to the range.
    DateTime ToLocalTime() const;

    // The standard 64-bit form: Unspecified = ticks, Utc = ticks | 1<<62,
    // Local = UTC ticks | 1<<63 (the local offset is added back by FromBinary).
    std::int64_t ToBinary() const;
    // Bad data throws ArgumentException.
    static DateTime FromBinary(std::int64_t data);

    // Invariant "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // "o" round trip ("yyyy-MM-ddTHH:mm:ss.fffffffK"), "s" sortable, "u" ("yyyy-MM-dd HH:mm:ssZ"),
    // or a custom pattern of y M d H h m s t f..fffffff K (MMM/MMMM and ddd/dddd give invariant
    // English names), 'quoted' text and other characters as is.
    std::string ToString(std::string_view format) const;
    // "yyyy-MM-ddTHH:mm:ssZ" of the fields as they are (convert with ToUniversalTime first).
    std::string ToIsoString() const { return ToString("yyyy-MM-ddTHH:mm:ssZ"); }

    // Accepts "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss[.f...][Z|+hh:mm|-hh:mm]" (a space may stand for
    // "T") and "MM/dd/yyyy[ HH:mm:ss]". Bad text throws FormatException.
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParse(std::string_view text, DateTime& result,
                         DateTimeStyles styles = DateTimeStyles::None) noexcept;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace System
