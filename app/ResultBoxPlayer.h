#pragma once

#include <iosfwd>
#include <string>

#include "app/PrizeBoxPlayer.h"

namespace App {

// The stand-in player at the level's result boxes, checked after each frame once the level has
// stopped. It taps the newest box's way out once the box makes it interactable: the complete
// box's no-thanks (which collects each stage's plain payout), the result-fail box's ok; the
// failed box is left to its countdown. It prints a line when a box shows and for each tap, and
// keeps what the last box paid for the level line. A prize box before the result box goes to the
// prize-box player. Main thread.
class ResultBoxPlayer {
public:
    ResultBoxPlayer(std::ostream& out, MetagameReport& visit) : out_(out), prizes_(out, visit) {}

    void AfterFrame(int frame);
    // "complete: stars 2, coins 35, next shape 2/10", "failed: timed out", "result-fail: ok", or
    // "no result box", after the prize box's outcome when one showed.
    std::string Outcome() const;
    // A new level: nothing seen yet.
    void Reset();

private:
    std::ostream& out_;
    PrizeBoxPlayer prizes_;
    std::string shown_;
    std::string outcome_;
    int taps_ = 0;
};

}  // namespace App
