/*
 * Serves every time query from one replaceable IClock, which starts as the system clock. A mutex
 * guards the installed pointer only: callers get their own shared_ptr copy and query the clock
 * after the lock is released, so a clock replaced meanwhile stays alive until they finish.
 */
#include "runtime/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace System {

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        return DateTime(UnixEpochTicks + TimeSpan::FromChrono(since).Ticks(), DateTimeKind::Utc);
    }
    TimeSpan LocalOffset() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        // localtime_r fills the caller's buffer, so threads do not share a result. The offset is
        // in seconds east of UTC: 7200 for UTC+2.
        localtime_r(&now, &local);
        return TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond);
    }
    TimeSpan Monotonic() const override {
        return TimeSpan::FromChrono(std::chrono::steady_clock::now() - start_);
    }

private:
    // Monotonic counts from this object's creation, not from a calendar date.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IClock>& Installed() {
    static std::shared_ptr<IClock> clock = Clock::System();
    return clock;
}

}  // namespace

std::shared_ptr<IClock> Clock::System() {
    static const std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::shared_ptr<IClock> Clock::Current() {
    std::lock_guard lock(ClockMutex());
    return Installed();
}

void Clock::Install(std::shared_ptr<IClock> clock) {
    std::lock_guard lock(ClockMutex());
    // System() does not take ClockMutex, so calling it under the lock cannot deadlock.
    Installed() = clock ? std::move(clock) : System();
}

void Clock::Reset() {
    Install(nullptr);
}

DateTime Clock::UtcNow() {
    return Current()->UtcNow();
}
TimeSpan Clock::LocalOffset() {
    return Current()->LocalOffset();
}
TimeSpan Clock::Monotonic() {
    return Current()->Monotonic();
}

DateTime Clock::Now() {
    // One clock answers both reads, so an Install in between cannot mix two clocks' time and
    // offset.
    auto clock = Current();
    DateTime utc = clock->UtcNow();
    std::int64_t ticks = utc.Ticks() + clock->LocalOffset().Ticks();
    if (ticks < DateTime::MinTicks) ticks = DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return DateTime(ticks, DateTimeKind::Local);
}

}  // namespace System
