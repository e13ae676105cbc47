#pragma once

#include <mutex>

#include "runtime/IClock.h"

namespace System {

// A clock that moves only when told. Thread-safe.
class ManualClock final : public IClock {
public:
    // Starts at 2024-01-01 00:00:00 UTC, offset zero, monotonic zero.
    ManualClock();
    explicit ManualClock(DateTime utcNow, TimeSpan localOffset = TimeSpan::Zero());

    DateTime UtcNow() const override;
    TimeSpan LocalOffset() const override;
    TimeSpan Monotonic() const override;

    void SetUtcNow(DateTime utcNow);  // wall time only; taken as UTC whatever its kind
    void SetLocalOffset(TimeSpan offset);
    // Moves wall and monotonic time forward; a negative span throws ArgumentOutOfRangeException.
    void Advance(TimeSpan by);
    void AdvanceMonotonic(TimeSpan by);

private:
    mutable std::mutex mutex_;
    DateTime utcNow_;
    TimeSpan localOffset_;
    TimeSpan monotonic_;
};

}  // namespace System
