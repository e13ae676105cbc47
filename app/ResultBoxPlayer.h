#pragma once

#include <iosfwd>
#include <string>

namespace App {

// The stand-in player at the level's result boxes, checked after each frame once the level has
// stopped. It taps the newest box's way out once the box makes it interactable: the complete
// box's no-thanks (which collects each stage's plain payout), the result-fail box's ok; the
// failed box is left to its countdown. It prints a line when a box shows and for each tap, and
// keeps what the last box paid for the level line. Main thread.
class ResultBoxPlayer {
public:
    explicit ResultBoxPlayer(std::ostream& out) : out_(out) {}

    void AfterFrame(int frame);
    // "complete: stars 2, coins 35, next shape 2/10", "failed: timed out", "result-fail: ok", or
    // "no result box".
    std::string Outcome() const;
    // A new level: nothing seen yet.
    void Reset();

private:
    std::ostream& out_;
    std::string shown_;
    std::string outcome_;
    int taps_ = 0;
};

}  // namespace App
