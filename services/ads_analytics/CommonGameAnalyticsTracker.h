#pragma once

#include <array>
#include <string>

#include "runtime/DateTime.h"

namespace Modules::Analytics {

// Session and retention data of the analytics pipeline. Initialize (by the analytics processor
// once its back ends started) follows the background event: on each return to the foreground
// the real time since start-up is stored as the session's start. The first launch date lives in
// the preferences under "first_launch"; the retention day counts whole calendar days from that
// day's midnight to now, answered only for days 1 and 2 and from 4 hours after the first launch
// on (else -1). Main thread, except the background handler, which stores an atomic.
class CommonGameAnalyticsTracker {
public:
    static constexpr int FirstDayRetentionHoursOffset = 4;
    static constexpr const char* RetentionEventFormat = "retention_{0}";
    static constexpr std::array<int, 2> RetentionsDays{1, 2};
    static constexpr const char* FirstLaunchKey = "first_launch";

    // Subscribes once per run (an engine reset forgets it).
    static void Initialize();
    static float SessionStartTimeInSeconds();

    // The minimum date when none is stored.
    static System::DateTime FirstLaunchDate();
    // Stored and saved at once.
    static void SetFirstLaunchDate(System::DateTime value);
    static int CurrentRetentionDay();
    static std::string RetentionEventName(int day);
    // The preferences flag of that name is not set.
    static bool IsRetentionEventAvailable(const std::string& eventName);
    static void SaveRetentionEvent(const std::string& eventName);
    // Does nothing in this game.
    static void TrySendRetentionEvent() {}
};

}  // namespace Modules::Analytics
