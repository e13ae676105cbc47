#pragma once

#include <iosfwd>
#include <set>
#include <string>

#include "app/VideoWatch.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
}

namespace Code {
class ChestsBox;
class LotteryBox;
class SingleChestBox;
class UIMessageBox;
class VideoButton;
}  // namespace Code

namespace App {

class MetagameReport;

// The stand-in player at the prize boxes between a level's end and its result box: the card
// lottery (the leftmost closed card, each video offered, then continue), the single chest (free
// open, else its video, then get), the nine chests (a chest while keys last, the reveal's get,
// the three-keys video once, then no-thanks), the box that hands over a prize (get) and, on the
// metagame screen, the rate-us prompt (close, telling the visit "rate-us: shown, closed"), the
// shop opened on a won item (close; a shop the player opened is left to them), the piggy bank
// (GET X by video when offered, else get, else close) and its gift (which runs by itself), each
// button once. It waits for each video it takes to close. Called by the result-box player after
// each frame with the newest box; answers whether the box was one of these. Main thread.
class PrizeBoxPlayer {
public:
    // `visit` takes the metagame boxes' parts of the visit's line.
    PrizeBoxPlayer(std::ostream& out, MetagameReport& visit) : out_(out), visit_(visit), watch_(out) {}

    bool Play(Code::UIMessageBox& box, int frame);
    // The last box's: "lottery: 3 cards, won 'choco', coins 25", "nine chests: best 'pony', coins
    // 120" and the like, or "" for a box that pays nothing.
    const std::string& Outcome() const { return outcome_; }
    void Reset();

private:
    void Shows(const std::string& kind, int frame);
    // Each button of the shown box once.
    bool Tap(const Engine::Ref<Engine::Button>& button, const char* what, int frame);

    // The boxes with videos: each video offered is taken once, and waited for until it closes.
    void PlayLottery(Code::LotteryBox& lottery, int frame);
    void PlaySingleChest(Code::SingleChestBox& chest, int frame);
    void PlayChests(Code::ChestsBox& chests, int frame);
    // A box not seen before: no video taken from it yet.
    void Track(Code::UIMessageBox& box, int frame);
    // Taps the video of offer `offer` unless that offer was taken.
    bool TapVideo(Code::VideoButton* button, int offer, const std::string& what, int frame);
    // Long enough since the box showed or a video closed that a video not loaded is given up.
    bool VideoWaited(int frame) const;

    std::ostream& out_;
    MetagameReport& visit_;
    std::string shown_;
    std::string outcome_;
    std::set<const void*> tapped_;  // each button of the shown box is tapped once
    VideoWatch watch_;
    Engine::Ref<Code::UIMessageBox> videoBox_;
    Engine::Ref<Code::UIMessageBox> lastBox_;  // the box outcome_ describes
    int waitFrom_ = 0;     // the box's show or the last frame a video played
    int videos_ = 0;       // videos taken from videoBox_
    int videoOffer_ = -1;  // the offer whose video was taken last
};

}  // namespace App
