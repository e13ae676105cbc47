/*
 * Turns stored activity dates into text and follows one of them by comparing that text. The
 * start-up print keeps the leave date's printed form in lastLeave_; the per-frame call reads the
 * date anew and prints when the two differ. Until the start-up print has gone through, the
 * per-frame call does nothing but try it.
 */
#include "app/ActivityReport.h"

#include <ostream>
#include <string_view>

#include <fmt/format.h>

#include "framework/core/prefs/CustomPrefs.h"
#include "game/shell/UserActivityChecker.h"

namespace App {
namespace {

using Code::UserActivityChecker;
using Modules::General::HelperClasses::CustomPrefs;

// An absent key gives the word "missing", so a leave date stored for the first time later on
// counts as a move.
std::string Stored(std::string_view key) {
    if (!CustomPrefs::HasKey(key)) return "missing";
    return CustomPrefs::GetDateTime(key).ToIsoString();
}

}  // namespace

void ActivityReport::PrintAfterStartup(std::ostream& out) {
    UserActivityChecker& checker = UserActivityChecker::Instance();
    // started_ stays false while the checker is not initialized, so a later call tries again.
    if (started_ || !checker.IsInitialized()) return;
    started_ = true;
    lastLeave_ = Stored(UserActivityChecker::LAST_LEAVE_KEY);
    out << fmt::format("creamline: start-up: activity: last_leave_date {}, last_coins_box_date {}, "
                       "last_coins_box_open_date {}, last_coins_box_full_date {}\n",
                       lastLeave_, Stored(UserActivityChecker::LAST_COINS_BOX_KEY),
                       Stored(UserActivityChecker::LAST_COINS_BOX_OPEN_KEY),
                       Stored(UserActivityChecker::LAST_COINS_BOX_FULL_KEY));
    out << fmt::format("creamline: start-up: activity: periodic gift {}\n",
                       checker.IsCoinsBoxPeriodicRewardDue() ? "due" : "not due");
}

void ActivityReport::PrintIfLeaveMoved(int frame, int frameWidth, bool startupOver, std::ostream& out) {
    if (!started_) {
        if (startupOver) PrintAfterStartup(out);
        return;
    }
    const std::string leave = Stored(UserActivityChecker::LAST_LEAVE_KEY);
    if (leave == lastLeave_) return;
    lastLeave_ = leave;
    out << fmt::format("  frame {:>{}}  activity: last_leave_date {}\n", frame, frameWidth, leave);
}

}  // namespace App
