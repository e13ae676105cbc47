#pragma once

#include <memory>

#include "runtime/IClock.h"

namespace System {

// The one source of "now" for the whole program. Tests install a ManualClock.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();  // kind Local
    static TimeSpan LocalOffset();
    static TimeSpan Monotonic();

    // Replaces the clock (nullptr restores the system clock). Thread-safe.
    static void Install(std::shared_ptr<IClock> clock);
    static void Reset();
    static std::shared_ptr<IClock> Current();
    // The system's clock: wall time, the zone's current offset, steady time.
    static std::shared_ptr<IClock> System();
};

}  // namespace System
