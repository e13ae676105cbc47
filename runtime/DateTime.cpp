/*
 * Turns dates into a count of 100 ns ticks and back, and builds arithmetic, text and the 64-bit
 * binary form on that count. DateToTicks and TimeToTicks check and combine fields, and SplitDate
 * recovers the date fields from ticks. Parsing runs in two stages: ParseText reads the fields and
 * zone as written into a Parsed, then Resolve applies the zone and styles to choose the final
 * ticks and kind. Conversions between local and UTC use the clock's offset at the time of the
 * call, not one looked up for the date concerned.
 */
#include "runtime/DateTime.h"

#include <fmt/format.h>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "runtime/Clock.h"
#include "runtime/Exceptions.h"

namespace System {

namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
// The binary form keeps the kind in the top two bits and the ticks in the low 62. MaxTicks is
// below 2^62 (TicksCeiling), so valid ticks never reach the kind bits.
constexpr std::uint64_t KindUtc = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t KindLocal = 0x8000'0000'0000'0000ULL;
constexpr std::int64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFLL;
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000LL;

// Entry m is the number of days before month m + 1, and entry 12 is the length of the year. A
// month's length is therefore the difference of two neighbouring entries.
constexpr std::array<int, 13> DaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const char* const kBadBinary =
    "The binary data must result in a DateTime value between DateTime.MinValue and DateTime.MaxValue.";
const char* const kUnrepresentable = "The added or subtracted value results in an un-representable DateTime.";

std::int64_t DateToTicks(int year, int month, int day) {
    // The order matters: DaysInMonth throws its own errors for a bad year or month, so both are
    // checked before it is called.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month))
        throw ArgumentOutOfRangeException(
            {}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    const auto& days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    std::int64_t n = year - 1;
    // Counts whole days since 0001-01-01, with a leap day for each fourth year, less centuries,
    // plus each 400th year. For 2024-03-01, n is 2023: 738395 + 505 - 20 + 5 + 60 + 1 - 1 = 738945
    // days.
    std::int64_t total = n * 365 + n / 4 - n / 100 + n / 400 + days[month - 1] + day - 1;
    return total * TicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    // Second 60 is rejected, so leap seconds cannot be represented.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeException(
            {}, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;  // 0-based
};

// Peels off cycles of 400, 100, 4 and 1 years, which hold 146097, 36524, 1461 and 365 days.
// Expects ticks within MinTicks..MaxTicks, since negative ticks would give negative remainders.
DateParts SplitDate(std::int64_t ticks) {
    int n = static_cast<int>(ticks / TicksPerDay);
    int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year cycle is one day more than four plain centuries, so the division
    // gives 4 and must be held at 3. Day 146096 gives y100 = 3, y4 = 24 and, by the same rule
    // below, y1 = 3 with n = 365: 31 December of year 400.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    const auto& days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    // No month is longer than 32 days, so n / 32 never overshoots the month and the loop only has
    // to step forward. In a common year n = 59 starts at month 2; 59 >= days[2] moves it to month
    // 3, and the day is 59 - 59 + 1 = 1, so 1 March.
    int month = (n >> 5) + 1;
    while (n >= days[month]) ++month;
    return {year, month, n - days[month - 1] + 1, n};
}

// Used by the zone conversions, so that shifting a date near either end of the range gives the
// limit instead of an exception.
std::int64_t Clamp(std::int64_t ticks) {
    if (ticks < DateTime::MinTicks) return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

std::int64_t AddScaled(std::int64_t ticks, double value, std::int64_t scale) {
    // NaN compares false with everything and would slip through the range checks below.
    if (std::isnan(value)) throw ArgumentOutOfRangeException("value", kUnrepresentable);
    double added = std::round(value * static_cast<double>(scale));
    double result = static_cast<double>(ticks) + added;
    // Checked as double first, because casting an infinite or huge value to an integer is
    // undefined.
    if (result < static_cast<double>(DateTime::MinTicks) || result > static_cast<double>(DateTime::MaxTicks))
        throw ArgumentOutOfRangeException("value", kUnrepresentable);
    std::int64_t exact = ticks + static_cast<std::int64_t>(added);
    // Near MaxTicks neighbouring doubles are 512 ticks apart, so the first check can let a
    // slightly excessive sum through. The integer sum settles it exactly.
    if (exact < DateTime::MinTicks || exact > DateTime::MaxTicks)
        throw ArgumentOutOfRangeException("value", kUnrepresentable);
    return exact;
}

constexpr const char* DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

std::string OffsetText(TimeSpan offset) {
    std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    char sign = minutes < 0 ? '-' : '+';
    // The sign is taken first so that both division and remainder work on a positive number: -330
    // minutes gives "-05:30".
    if (minutes < 0) minutes = -minutes;
    return fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
}

// --- parsing ---

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Answers NUL at the end, so Take fails there for any ordinary character without a separate
    // end check.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // Exactly `min`..`max` digits.
    std::optional<int> Digits(int min, int max, int* count = nullptr) {
        int value = 0;
        int n = 0;
        // Stops after `max` digits and leaves further ones for the next step to reject. The cast
        // is needed because isdigit is undefined for negative char values. Callers ask for at most
        // 7 digits, so the value fits an int.
        while (n < max && !AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++n;
        }
        if (count) *count = n;
        // Digits already read stay consumed on failure; callers give up on the whole text then.
        if (n < min) return std::nullopt;
        return value;
    }
    bool IsDigit() const { return !AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// What the text said, before any conversion: ticks holds the fields as written and offsetTicks is
// not yet subtracted. Only a "Z" sets zoneIsUtc, so "+00:00" has a zone but does not count as UTC
// for RoundtripKind.
struct Parsed {
    std::int64_t ticks = 0;
    bool hasZone = false;
    bool zoneIsUtc = false;
    std::int64_t offsetTicks = 0;
};

// Checks the shape only; ParseText checks the ranges afterwards. Seconds and their fraction are
// optional, and left out they are zero.
bool ParseTime(Reader& r, int& hour, int& minute, int& second, std::int64_t& fraction) {
    auto h = r.Digits(1, 2);
    if (!h || !r.Take(':')) return false;
    auto m = r.Digits(2, 2);
    if (!m) return false;
    hour = *h;
    minute = *m;
    second = 0;
    fraction = 0;
    if (r.Take(':')) {
        auto s = r.Digits(2, 2);
        if (!s) return false;
        second = *s;
        if (r.Take('.')) {
            int count = 0;
            auto f = r.Digits(1, 7, &count);
            if (!f) return false;
            fraction = *f;
            // Scales the digits read to 100 ns units: ".5" reads 5 with count 1, and six
            // multiplications give 5,000,000 ticks, half a second.
            for (int i = count; i < 7; ++i) fraction *= 10;
            while (r.IsDigit()) r.Take(r.Peek());  // digits beyond 100 ns are dropped
        }
    }
    return true;
}

// Having no zone is a success that leaves hasZone false. Otherwise the zone must end the text.
bool ParseZone(Reader& r, Parsed& out) {
    if (r.AtEnd()) return true;
    if (r.Take('Z') || r.Take('z')) {
        out.hasZone = true;
        out.zoneIsUtc = true;
        return r.AtEnd();
    }
    char sign = r.Peek();
    if (sign != '+' && sign != '-') return false;
    r.Take(sign);
    auto hh = r.Digits(2, 2);
    if (!hh) return false;
    int mm = 0;
    // Minutes and their colon are optional, so "+05", "+0530" and "+05:30" are all accepted.
    if (!r.AtEnd()) {
        r.Take(':');
        auto m = r.Digits(2, 2);
        if (!m) return false;
        mm = *m;
    }
    if (*hh > 14 || mm > 59) return false;
    out.hasZone = true;
    out.offsetTicks = (*hh * TimeSpan::TicksPerHour + mm * TimeSpan::TicksPerMinute) * (sign == '-' ? -1 : 1);
    return r.AtEnd();
}

bool ParseText(std::string_view text, Parsed& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    Reader r(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // A dash in the fifth place picks the year-first form; anything else is read as
    // month/day/year, which takes no zone.
    bool iso = text.size() >= 5 && text[4] == '-';
    if (iso) {
        auto y = r.Digits(4, 4);
        if (!y || !r.Take('-')) return false;
        auto mo = r.Digits(2, 2);
        if (!mo || !r.Take('-')) return false;
        auto d = r.Digits(2, 2);
        if (!d) return false;
        year = *y, month = *mo, day = *d;
        if (r.Take('T') || r.Take(' ')) {
            if (!ParseTime(r, hour, minute, second, fraction)) return false;
        }
        // Called whether or not a time was read, so a zone may directly follow the date.
        if (!ParseZone(r, out)) return false;
    } else {
        auto mo = r.Digits(1, 2);
        if (!mo || !r.Take('/')) return false;
        auto d = r.Digits(1, 2);
        if (!d || !r.Take('/')) return false;
        auto y = r.Digits(4, 4);
        if (!y) return false;
        year = *y, month = *mo, day = *d;
        if (r.Take(' ') && !ParseTime(r, hour, minute, second, fraction)) return false;
        if (!r.AtEnd()) return false;
    }
    // Rejects bad fields here so that DateToTicks and TimeToTicks, which would throw, see only
    // valid ones. Ordinary bad input thus costs no exception.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    out.ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0) + fraction;
    return true;
}

// Picks the kind: no zone gives Unspecified with the ticks as written; otherwise the time goes to
// UTC first and then, unless the styles ask for Utc, to local. `result` is written only on
// success.
bool Resolve(const Parsed& p, DateTimeStyles styles, DateTime& result) {
    auto has = [styles](DateTimeStyles s) { return (static_cast<int>(styles) & static_cast<int>(s)) != 0; };
    Parsed q = p;
    // Treats a text without a zone as if it ended in "Z"; a zone in the text takes precedence.
    if (!q.hasZone && has(DateTimeStyles::AssumeUniversal)) {
        q.hasZone = true;
        q.zoneIsUtc = true;
    }
    if (!q.hasZone) {
        result = DateTime(q.ticks, DateTimeKind::Unspecified);
        return true;
    }
    // 01:00 at +02:00 is 23:00 UTC on the day before. Early on 0001-01-01 this can fall below
    // MinTicks, which fails the parse.
    std::int64_t utc = q.ticks - q.offsetTicks;
    if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
    if (has(DateTimeStyles::AdjustToUniversal) || (has(DateTimeStyles::RoundtripKind) && q.zoneIsUtc)) {
        result = DateTime(utc, DateTimeKind::Utc);
        return true;
    }
    result = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks)
        throw ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}
DateTime DateTime::Now() {
    return Clock::Now();
}
DateTime DateTime::Today() {
    return Clock::Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999)
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    // Centuries are leap years only when divisible by 400: 2000 is, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    const auto& days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

// The date getters each repeat the full SplitDate work, so code needing several fields does better
// to split once, as ToString does.
int DateTime::Year() const {
    return SplitDate(ticks_).year;
}
int DateTime::Month() const {
    return SplitDate(ticks_).month;
}
int DateTime::Day() const {
    return SplitDate(ticks_).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(ticks_).dayOfYear + 1;
}
System::DayOfWeek DateTime::DayOfWeek() const {
    return static_cast<System::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    std::int64_t result;
    // The overflow test comes first because a wrapped sum could land inside the valid range.
    if (__builtin_add_overflow(ticks_, value, &result) || result < MinTicks || result > MaxTicks)
        throw ArgumentOutOfRangeException("value", kUnrepresentable);
    return DateTime(result, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return DateTime(AddScaled(ticks_, value, TimeSpan::TicksPerMillisecond), kind_);
}
DateTime DateTime::AddSeconds(double value) const {
    return DateTime(AddScaled(ticks_, value, TimeSpan::TicksPerSecond), kind_);
}
DateTime DateTime::AddMinutes(double value) const {
    return DateTime(AddScaled(ticks_, value, TimeSpan::TicksPerMinute), kind_);
}
DateTime DateTime::AddHours(double value) const {
    return DateTime(AddScaled(ticks_, value, TimeSpan::TicksPerHour), kind_);
}
DateTime DateTime::AddDays(double value) const {
    return DateTime(AddScaled(ticks_, value, TicksPerDay), kind_);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    DateParts d = SplitDate(ticks_);
    // Months are counted from zero so that whole years divide out evenly.
    int index = d.month - 1 + months;
    // Integer division rounds toward zero, so subtracting 11 first makes negative values round
    // down. January 2024 less one month gives index -1, (-1 - 11) / 12 = -1, so year 2023, and
    // month -1 + 12 + 1 = 12.
    int year = d.year + (index >= 0 ? index / 12 : (index - 11) / 12);
    int month = index - (year - d.year) * 12 + 1;
    if (year < 1 || year > 9999)
        throw ArgumentOutOfRangeException(
            "months", "The added or subtracted value results in an un-representable DateTime.");
    // 31 January 2024 plus one month becomes 29 February. The clamped day is not remembered, so
    // adding months one by one can differ from adding them together.
    int day = std::min(d.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000)
        throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
    // The limit above keeps the product within the 120000 months that AddMonths accepts. 29
    // February moves to 28 February in a common year.
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(ticks_ - Clock::LocalOffset().Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Clamp(ticks_ + Clock::LocalOffset().Ticks()), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | KindUtc);
        case DateTimeKind::Local: {
            std::int64_t stored = ticks_ - Clock::LocalOffset().Ticks();
            // A local time soon after year 1 can have a negative UTC value. Adding 2^62 wraps it
            // to the top of the 62-bit field, clear of the kind bits, where FromBinary recognises
            // it.
            if (stored < 0) stored += TicksCeiling;
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | KindLocal);
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks_;
}

DateTime DateTime::FromBinary(std::int64_t data) {
    std::int64_t ticks = data & TicksMask;
    if ((static_cast<std::uint64_t>(data) & KindLocal) != 0) {
        // Values in the last day below 2^62 are far above MaxTicks, so they can only be wrapped
        // negatives from ToBinary.
        if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
        ticks += Clock::LocalOffset().Ticks();
        // The offset may be smaller now than when the value was stored. Stored as -2 hours and
        // read at +1, it is still -1 hour and becomes 23:00 on the first day.
        if (ticks < 0) ticks += TicksPerDay;
        if (ticks < MinTicks || ticks > MaxTicks) throw ArgumentException(kBadBinary, "dateData");
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (ticks > MaxTicks) throw ArgumentException(kBadBinary, "dateData");
    bool utc = (static_cast<std::uint64_t>(data) & KindUtc) != 0;
    return DateTime(ticks, utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToString() const {
    return ToString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const {
    // The standard one-letter formats expand to patterns and come back through this method. Their
    // "T" and "Z" have no case below and are copied as they are.
    if (format == "o" || format == "O") return ToString("yyyy-MM-ddTHH:mm:ss.fffffffK");
    if (format == "s") return ToString("yyyy-MM-ddTHH:mm:ss");
    if (format == "u") return ToString("yyyy-MM-dd HH:mm:ssZ");
    DateParts d = SplitDate(ticks_);
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        // Pads with leading zeros up to `width` but never cuts a longer value.
        auto pad = [&](int value, std::size_t width) { out += fmt::format("{:0{}}", value, width); };
        switch (c) {
            case 'y':
                if (run == 2)
                    pad(d.year % 100, 2);
                else
                    pad(d.year, run == 1 ? 1 : run);
                break;
            case 'M':
                if (run >= 3)
                    out += run == 3 ? std::string(MonthNames[d.month - 1], 3) : MonthNames[d.month - 1];
                else
                    pad(d.month, run);
                break;
            case 'd':
                if (run >= 3) {
                    const char* name = DayNames[static_cast<int>(DayOfWeek())];
                    out += run == 3 ? std::string(name, 3) : name;
                } else {
                    pad(d.day, run);
                }
                break;
            case 'H':
                pad(Hour(), std::min<std::size_t>(run, 2));
                break;
            case 'h':
                // Hours 0 and 12 both show as 12 on the 12-hour clock.
                pad(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min<std::size_t>(run, 2));
                break;
            case 'm':
                pad(Minute(), std::min<std::size_t>(run, 2));
                break;
            case 's':
                pad(Second(), std::min<std::size_t>(run, 2));
                break;
            case 't':
                out += run == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM");
                break;
            case 'f': {
                std::size_t digits = std::min<std::size_t>(run, 7);
                std::int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
                // Cuts rather than rounds: with "fff", 1,234,567 ticks are divided by ten four
                // times and give "123".
                for (std::size_t k = digits; k < 7; ++k) fraction /= 10;
                out += fmt::format("{:0{}}", fraction, digits);
                break;
            }
            case 'K':
                if (kind_ == DateTimeKind::Utc)
                    out += 'Z';
                else if (kind_ == DateTimeKind::Local)
                    out += OffsetText(Clock::LocalOffset());
                break;
            case '\'':
            case '"': {
                std::size_t end = format.find(c, i + 1);
                // Without a closing quote the rest of the pattern is literal text, and i then lies
                // past the end, which ends the loop.
                if (end == std::string_view::npos) end = format.size();
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                // The next character is copied literally and skipped; a backslash at the very end
                // writes nothing.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    DateTime result;
    if (!TryParse(text, result, styles))
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeStyles styles) noexcept {
    try {
        Parsed parsed;
        if (!ParseText(text, parsed)) return false;
        return Resolve(parsed, styles, result);
    } catch (...) {
        return false;
    }
}

}  // namespace System
