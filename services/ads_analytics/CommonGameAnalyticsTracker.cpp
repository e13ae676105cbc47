/*
 * Tracks when the current session began and works out which retention day, if any, today is.
 * Initialize subscribes once to the background notifier, and each return to the foreground then
 * restarts the session time. The launch date and the marks for saved retention events live in
 * CustomPrefs, not in this file's variables.
 */
#include "services/ads_analytics/CommonGameAnalyticsTracker.h"

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "framework/core/native/QxApplicationStateRegister.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "runtime/Clock.h"

namespace Modules::Analytics {
namespace {

using General::HelperClasses::CustomPrefs;

// Stays 0 until the first return from the background, so the first session counts from start-up.
std::atomic<float> s_sessionStartTimeInSeconds{0.0f};
std::atomic<bool> s_subscribed{false};

const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] {
        s_sessionStartTimeInSeconds = 0.0f;
        s_subscribed = false;
    });
    return true;
}();

void OnBackground(bool enteredBackground) {
    if (!enteredBackground) s_sessionStartTimeInSeconds = static_cast<float>(Engine::Time::realtimeSinceStartup());
}

}  // namespace

void CommonGameAnalyticsTracker::Initialize() {
    (void)resetHooked;
    // exchange sets the flag and returns its old value in one step, so two threads cannot both
    // subscribe.
    if (s_subscribed.exchange(true)) return;
    General::QxApplicationStateRegister::AddOnApplicationEnteredBackground(System::Action<bool>(&OnBackground));
}

float CommonGameAnalyticsTracker::SessionStartTimeInSeconds() {
    return s_sessionStartTimeInSeconds;
}

System::DateTime CommonGameAnalyticsTracker::FirstLaunchDate() {
    return CustomPrefs::GetDateTime(FirstLaunchKey, System::DateTime::MinValue());
}

void CommonGameAnalyticsTracker::SetFirstLaunchDate(System::DateTime value) {
    CustomPrefs::SetDateTime(FirstLaunchKey, value, true);
}

int CommonGameAnalyticsTracker::CurrentRetentionDay() {
    const System::DateTime first = FirstLaunchDate();
    // MinValue is the default FirstLaunchDate gives when no date is stored.
    if (first == System::DateTime::MinValue()) return -1;
    const System::DateTime now = System::Clock::Now();
    // Elapsed hours are tested apart from the day count: a launch at 23:00 is one calendar day old
    // at 01:00, after only two hours.
    if ((now - first).TotalHours() < FirstDayRetentionHoursOffset) return -1;
    // Counts midnights, not full days: from 1 March 20:00 to 3 March 08:00 is 36 hours but gives
    // 2. A day outside RetentionsDays gives -1.
    const int day = (now.Date() - first.Date()).Days();
    return std::find(RetentionsDays.begin(), RetentionsDays.end(), day) != RetentionsDays.end() ? day : -1;
}

std::string CommonGameAnalyticsTracker::RetentionEventName(int day) {
    return fmt::format(fmt::runtime(RetentionEventFormat), day);
}

bool CommonGameAnalyticsTracker::IsRetentionEventAvailable(const std::string& eventName) {
    // A key that was never saved reads as false, so the event is available.
    return !CustomPrefs::GetBool(eventName, false);
}

void CommonGameAnalyticsTracker::SaveRetentionEvent(const std::string& eventName) {
    CustomPrefs::SetBool(eventName, true);
}

}  // namespace Modules::Analytics
