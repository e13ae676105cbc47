#pragma once

#include <string>

#include "runtime/TimeSpan.h"

namespace Modules::General::TimeSpanExtension {

// Timer texts; two-digit fields are zero-padded and whole days count into the hours (a span of
// 25 hours shows 25, not 01). Spans that are not positive show zeros.
std::string ToHHMMSS(System::TimeSpan span);    // "00:00:00", else hours:minutes:seconds
std::string ToHHMM(System::TimeSpan span);      // "00:00", else hours:minutes
std::string ToMMSS(System::TimeSpan span);      // "00:00", else minutes (of the hour):seconds
std::string ToTimerString(System::TimeSpan span);  // total minutes:seconds; "00:00" unless positive
std::string ToShortTimeString(System::TimeSpan span);  // hours unpadded:minutes:seconds

}  // namespace Modules::General::TimeSpanExtension
