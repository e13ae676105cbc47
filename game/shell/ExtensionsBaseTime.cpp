/*
 * Converts between Unix seconds and dates, and supplies a "now" that is fixed within an engine
 * frame. Both ToDateTime versions check the range before they add to the epoch and share one
 * logged fallback. CurrentTime passes the clock's UTC reading through GetTimestamp and keeps it in
 * a static without a lock, which ties it to the main thread.
 */
#include "game/shell/ExtensionsBaseTime.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "runtime/Clock.h"
#include "runtime/TimeSpan.h"

namespace Tarv::ExtensionsBase {
namespace {

// The clock cache: the frame it was read in and what it read. Player::Reset starts the frame
// count over, so a reset forgets the cache.
struct ClockCache {
    bool valid = false;
    int frame = 0;
    double seconds = 0.0;
};

ClockCache& Cache() {
    static ClockCache cache;
    // The static initialiser registers the callback once, on the first use of the cache. The
    // callback enters Cache() itself, so it must not be run during the registration.
    static const int resetHook = Engine::Player::AddResetCallback([] { Cache().valid = false; });
    (void)resetHook;
    return cache;
}

// Takes the count as text so that the double and the integer version can share it.
System::DateTime OutsideCalendar(std::string_view seconds) {
    Engine::Debug::LogError(fmt::format("ToDateTime: {} seconds lie outside the calendar; the epoch is used", seconds));
    return EpochStart().ToLocalTime();
}

// The epoch plus `ticks`, when that date exists.
bool InCalendar(std::int64_t ticks) {
    // The epoch is subtracted from the limits instead of being added to `ticks`, so no input can
    // overflow the sum.
    const std::int64_t epoch = EpochStart().Ticks();
    return ticks >= System::DateTime::MinTicks - epoch && ticks <= System::DateTime::MaxTicks - epoch;
}

}  // namespace

System::DateTime EpochStart() { return System::DateTime(1970, 1, 1, 0, 0, 0, System::DateTimeKind::Utc); }

System::DateTime ToDateTime(double seconds) {
    const double ticks = seconds * static_cast<double>(System::TimeSpan::TicksPerSecond);
    // Beyond 2^62 ticks no date exists either way; the bound keeps the conversion defined.
    if (!std::isfinite(ticks) || std::fabs(ticks) > 0x1p62 || !InCalendar(std::llround(ticks)))
        return OutsideCalendar(fmt::format("{}", seconds));
    return EpochStart().AddTicks(std::llround(ticks)).ToLocalTime();
}

System::DateTime ToDateTime(std::int64_t seconds) {
    // Bounds the count before it is multiplied, so the product fits in 64 bits; InCalendar then
    // makes the exact check.
    constexpr std::int64_t limit = System::DateTime::MaxTicks / System::TimeSpan::TicksPerSecond;
    if (seconds > limit || seconds < -limit || !InCalendar(seconds * System::TimeSpan::TicksPerSecond))
        return OutsideCalendar(fmt::format("{}", seconds));
    return EpochStart().AddTicks(seconds * System::TimeSpan::TicksPerSecond).ToLocalTime();
}

double GetTimestamp(System::DateTime date) {
    const System::DateTime utc = date.Kind() == System::DateTimeKind::Local ? date.ToUniversalTime() : date;
    return (utc - EpochStart()).TotalSeconds();
}

double CurrentTime() {
    ClockCache& cache = Cache();
    const int frame = Engine::Time::frameCount();
    // The frame number alone is not enough: `frame` starts at 0, so in frame 0 an unread cache
    // would pass for a current one.
    if (!cache.valid || cache.frame != frame) {
        cache.seconds = GetTimestamp(System::Clock::UtcNow());
        cache.frame = frame;
        cache.valid = true;
    }
    return cache.seconds;
}

std::string GetTimeString(System::DateTime date) {
    return fmt::format("{:02}:{:02}:{:02}", date.Hour(), date.Minute(), date.Second());
}

}  // namespace Tarv::ExtensionsBase
