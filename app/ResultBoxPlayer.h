#pragma once

#include <cstddef>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "app/PrizeBoxPlayer.h"
#include "app/VideoWatch.h"
#include "engine/core/Ref.h"

namespace Code {
class LevelCompleteBox;
class LevelFailedBox;
class LevelResultFailBox;
class UIMessageBox;
}  // namespace Code

namespace App {

// The stand-in player at the level's result boxes, checked after each frame once the level has
// stopped. It takes every video a box offers, through the button once the box makes it
// interactable, else its way out: the complete box's video in each stage (bonus stars, coins
// times the multiplier), else no-thanks or continue; the failed box's continue video at the
// level's first fatal hit (once the video is loaded), its countdown at the next; the result-fail
// box's ok. While a video plays it waits for the ad to close, then taps on. It prints a line when
// a box shows, for each tap and for each video, and keeps what each box paid for the level line.
// A prize box before the result box goes to the prize-box player. Main thread.
class ResultBoxPlayer {
public:
    ResultBoxPlayer(std::ostream& out, MetagameReport& visit) : out_(out), prizes_(out, visit), watch_(out) {}

    void AfterFrame(int frame);
    // The level runs again after it stopped (a continue video paid).
    void Resumed(int frame);
    // What each box of the level paid, in the order they showed: "lottery: 3 cards, won 'choco',
    // coins 25; complete: stars 3+3, coins 20x2=40, next shape 7/15", "failed: continued; failed:
    // timed out", "result-fail: ok", or "no result box".
    std::string Outcome() const;
    // A new level: nothing seen yet.
    void Reset();

private:
    struct Shown {
        Engine::Ref<Code::UIMessageBox> box;
        std::string outcome;
    };

    // A box not seen before gets its own entry in the outcome; true for such a box.
    bool Shows(Code::UIMessageBox& box);
    std::string& OutcomeOf(Code::UIMessageBox& box);
    // The box's entry, or the entry count when it has none.
    std::size_t Index(const Code::UIMessageBox& box) const;
    void Asked(int frame, const std::string& what);
    void PlayComplete(Code::LevelCompleteBox& box, int frame);
    void PlayFailed(Code::LevelFailedBox& box, int frame);
    void PlayResultFail(Code::LevelResultFailBox& box, int frame);

    std::ostream& out_;
    PrizeBoxPlayer prizes_;
    VideoWatch watch_;
    // One entry a box shown this level, in the order they showed ("" for a box that pays nothing).
    std::vector<Shown> outcomes_;
    std::string discarded_;  // the entry of a box already gone
    int taps_ = 0;
    std::set<int> videoStages_;  // the complete box's stages whose video was taken
    bool continueTaken_ = false;  // the failed box's video, once a level
    bool continuePending_ = false;
    std::size_t continueEntry_ = 0;
};

}  // namespace App
