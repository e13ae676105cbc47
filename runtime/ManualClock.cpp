/*
 * Holds a wall time, a local offset and a monotonic time that change only through the setters and
 * the two advancing methods, with one mutex guarding reads and writes. Setting the wall time
 * leaves monotonic time alone, so measured intervals do not jump.
 */
#include "runtime/ManualClock.h"

#include "runtime/Exceptions.h"

namespace System {

namespace {
void RequireForward(TimeSpan by) {
    if (by < TimeSpan::Zero())
        throw ArgumentOutOfRangeException("by", by.ToString(), "Time cannot move backwards.");
}
}  // namespace

ManualClock::ManualClock() : ManualClock(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc)) {}

ManualClock::ManualClock(DateTime utcNow, TimeSpan localOffset)
    : utcNow_(DateTime::SpecifyKind(utcNow, DateTimeKind::Utc)), localOffset_(localOffset) {}

DateTime ManualClock::UtcNow() const {
    std::lock_guard lock(mutex_);
    return utcNow_;
}

TimeSpan ManualClock::LocalOffset() const {
    std::lock_guard lock(mutex_);
    return localOffset_;
}

TimeSpan ManualClock::Monotonic() const {
    std::lock_guard lock(mutex_);
    return monotonic_;
}

void ManualClock::SetUtcNow(DateTime utcNow) {
    std::lock_guard lock(mutex_);
    utcNow_ = DateTime::SpecifyKind(utcNow, DateTimeKind::Utc);
}

void ManualClock::SetLocalOffset(TimeSpan offset) {
    std::lock_guard lock(mutex_);
    localOffset_ = offset;
}

void ManualClock::Advance(TimeSpan by) {
    // Checked before the lock, so a negative span changes nothing; zero is allowed.
    RequireForward(by);
    std::lock_guard lock(mutex_);
    utcNow_ = utcNow_.Add(by);
    monotonic_ += by;
}

void ManualClock::AdvanceMonotonic(TimeSpan by) {
    RequireForward(by);
    std::lock_guard lock(mutex_);
    // Wall time stays, so the two times can drift apart.
    monotonic_ += by;
}

}  // namespace System
