/*
 * Formats time spans as timer texts from their day, hour, minute and second fields; every form
 * except ToShortTimeString first returns a fixed zero text unless the span is positive.
 */
#include "framework/core/extensions/TimeSpanExtension.h"

#include <fmt/format.h>

namespace Modules::General::TimeSpanExtension {

namespace {

bool Positive(System::TimeSpan span) { return span.TotalSeconds() > 0; }
// One day and one hour give 1 * 24 + 1 = 25.
long long TotalHours(System::TimeSpan span) { return static_cast<long long>(span.Days()) * 24 + span.Hours(); }

// At least two digits, the sign in front ("-01").
std::string D2(long long v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }

}  // namespace

std::string ToHHMMSS(System::TimeSpan span) {
    if (!Positive(span)) return "00:00:00";
    return fmt::format("{:02}:{:02}:{:02}", TotalHours(span), span.Minutes(), span.Seconds());
}

std::string ToHHMM(System::TimeSpan span) {
    if (!Positive(span)) return "00:00";
    return fmt::format("{:02}:{:02}", TotalHours(span), span.Minutes());
}

// Hours are dropped here: 1:05:09 shows "05:09", where ToTimerString shows "65:09".
std::string ToMMSS(System::TimeSpan span) {
    if (!Positive(span)) return "00:00";
    return fmt::format("{:02}:{:02}", span.Minutes(), span.Seconds());
}

std::string ToTimerString(System::TimeSpan span) {
    if (!Positive(span)) return "00:00";
    return fmt::format("{:02}:{:02}", TotalHours(span) * 60 + span.Minutes(), span.Seconds());
}

// Has no positive check, so a zero span shows "0:00:00" and D2 handles fields below zero.
std::string ToShortTimeString(System::TimeSpan span) {
    return fmt::format("{}:{}:{}", TotalHours(span), D2(span.Minutes()), D2(span.Seconds()));
}

}  // namespace Modules::General::TimeSpanExtension
