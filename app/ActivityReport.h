#pragma once

#include <iosfwd>
#include <string>

namespace App {

// Prints the player's activity dates that the game keeps (last leave, piggy-bank gift, opening
// and full dates) and whether the periodic gift is due, once, as soon as the start-up is over
// (asking marks nothing, so the metagame screen still offers the gift); afterwards, a line each
// time the stored leave date moved. Main thread.
class ActivityReport {
public:
    // The dates and whether the gift is due; once, when the start-up is over.
    void PrintAfterStartup(std::ostream& out);
    // The above when not printed yet and the start-up is over, else a line when
    // "last_leave_date" moved.
    void PrintIfLeaveMoved(int frame, int frameWidth, bool startupOver, std::ostream& out);

private:
    std::string lastLeave_;
    bool started_ = false;
};

}  // namespace App
