#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "runtime/DateTime.h"

// Unix-time helpers of the base code: seconds counted from 1970-01-01 00:00:00 UTC. "Now" comes
// from System::Clock and is cached per engine frame, so every caller in one frame sees the same
// value; the next frame reads the clock again, whatever the time scale. Main thread only.
namespace Tarv::ExtensionsBase {

// 1970-01-01 00:00:00, kind Utc.
System::DateTime EpochStart();

// The epoch plus that many seconds, as local time. A count that is not finite or leaves the
// calendar is logged as an error and answers the epoch.
System::DateTime ToDateTime(double seconds);
System::DateTime ToDateTime(std::int64_t seconds);
template <std::integral T>
requires(!std::same_as<T, std::int64_t> && !std::same_as<T, bool>) System::DateTime ToDateTime(T seconds) {
    return ToDateTime(static_cast<std::int64_t>(seconds));
}

// Seconds from the epoch to the date. A local date is converted to UTC first (so
// GetTimestamp(ToDateTime(x)) == x); a UTC or unspecified date is taken as UTC.
double GetTimestamp(System::DateTime date);

// Seconds from the epoch to the clock's current UTC time, read once per engine frame.
double CurrentTime();

// "HH:mm:ss" of the date's own fields, 24-hour, two digits each.
std::string GetTimeString(System::DateTime date);

}  // namespace Tarv::ExtensionsBase
