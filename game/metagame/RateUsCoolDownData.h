#pragma once

#include <optional>
#include <string>

#include "runtime/DateTime.h"

namespace Code {

// The rate-us cool-down record, stored under "RateUsCoolDownData" as one JSON object with the keys
// "initialized", "availableImpressions", "daySessions", "nextDayTimeUpdate", "lastShowTime" in
// that order. Dates are text in the invariant general form ("MM/dd/yyyy HH:mm:ss"); text another
// culture wrote is still read. Plain data, any thread.
struct RateUsCoolDownData {
    static constexpr const char* kPrefsKey = "RateUsCoolDownData";

    bool initialized = false;
    int availableImpressions = 3;
    int daySessions = 0;
    std::string nextDayTimeUpdate = "0";
    std::string lastShowTime = "0";

    std::string ToJson() const;
    // Keys missing from the text keep their values; false (the record unchanged) when the text is
    // not a JSON object or a key holds the wrong kind.
    bool FromJson(const std::string& text);

    static std::string FormatDate(System::DateTime date);
    // The date of a text in the invariant form, ISO 8601, or a culture's day-first or month-first
    // form ("28.12.2026 14:05:00", "28/12/2026 14:05:00", "12/28/2026 2:05:00 PM"); none when
    // unreadable. A slash text whose first two fields both fit a month is read month first.
    static std::optional<System::DateTime> ParseDate(const std::string& text);
};

}  // namespace Code
