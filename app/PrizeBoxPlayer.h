#pragma once

#include <iosfwd>
#include <set>
#include <string>

namespace Code {
class UIMessageBox;
}

namespace App {

class MetagameReport;

// The stand-in player at the prize boxes between a level's end and its result box: the card
// lottery (the first closed card, then continue), the single chest (free open, else no-thanks,
// then get), the nine chests (a chest while keys last, then get or no-thanks), the box that
// hands over a prize (get) and, on the metagame screen, the rate-us prompt (close, telling the
// visit "rate-us: shown, closed"), the shop opened on a won item (close; a shop the player opened
// is left to them), the piggy bank (GET X by video when offered, else get, else close) and its
// gift (which runs by itself), each button once. It takes no other video. Called by the
// result-box player after each frame
// with the newest box; answers whether the box was one of these. Main thread.
class PrizeBoxPlayer {
public:
    // `visit` takes the metagame boxes' parts of the visit's line.
    PrizeBoxPlayer(std::ostream& out, MetagameReport& visit) : out_(out), visit_(visit) {}

    bool Play(Code::UIMessageBox& box, int frame);
    // "lottery: 1 card, coins 20" and the like, or "" when no prize box showed this level.
    const std::string& Outcome() const { return outcome_; }
    void Reset();

private:
    void Shows(const std::string& kind, int frame);

    std::ostream& out_;
    MetagameReport& visit_;
    std::string shown_;
    std::string outcome_;
    std::set<const void*> tapped_;  // each button of the shown box is tapped once
    // The piggy bank's video, while it loads, is waited for this long from the box's showing.
    static constexpr int kVideoWaitFrames = 7 * 60;
    const void* piggyBox_ = nullptr;
    int piggySince_ = 0;
};

}  // namespace App
