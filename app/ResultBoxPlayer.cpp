/*
 * Presses the buttons of the boxes that end a level and keeps an outcome text for each box. Once a
 * frame, AfterFrame walks the message stack and acts on the first open box it knows, offering it
 * to the prize player before the complete, failed and result-fail handlers. While the video watch
 * reports a video, no box is played. Videos are announced through Asked before the button's click
 * is invoked. A continue video stays pending until Resumed is called, which settles its outcome;
 * Reset clears the state between runs.
 */
#include "app/ResultBoxPlayer.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/metagame/LevelCompleteBox.h"
#include "game/metagame/LevelFailedBox.h"
#include "game/metagame/LevelResultFailBox.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/VideoButton.h"

namespace App {
namespace {

using Modules::General::Abstraction::AdModule;
using AdsState = Code::LevelCompleteBox::AdsState;
using Stage = Code::LevelCompleteBox::LevelCompleteBoxState;

void Line(std::ostream& out, int frame, const std::string& line) {
    out << fmt::format("creamline: play: frame {}: {}\n", frame, line);
}

bool Tappable(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable();
}

// The stage's video button has grown in and is offered: a tap reaches the box.
bool VideoOffered(const Code::LevelCompleteBox& box) {
    const Code::VideoButton* video = box.videoButton.Get();
    // The free reward passes too: only None, with nothing on offer, is ruled out here.
    if (box.ShowAdsState() == AdsState::None || !VideoWatch::Offered(video)) return false;
    // Just under full size is enough, so float rounding at the end of the growth can't hold the
    // tap back.
    return video->transform()->localScale().x >= 0.999f;
}

// From the inventory the bar reads: the bar hides itself when no shape is left to unlock, and its
// text is not set then.
std::string NextShape() {
    const Code::Env* env = Code::Env::Instance();
    const Code::Inventory* inventory = env != nullptr ? env->Inventory.get() : nullptr;
    // "-" means there is no inventory to ask, unlike "none left", where every shape is unlocked.
    // With 12 stars and a price of 20 the text is "12/20".
    if (inventory == nullptr) return "-";
    if (inventory->GetNext(Code::ContentAsset::AssetType::Shape) == nullptr) return "none left";
    return fmt::format("{}/{}", inventory->Stars(), inventory->GetNextShapeStarsPrice());
}

// A bonus is written out only once it is above zero: 3 stars with 2 more give "3+2", and 50 coins
// with a multiplier of 3 and a bonus of 100 give "50x3=150". The total adds the bonus to the base;
// the multiplier is only shown.
std::string CompleteOutcome(const Code::LevelCompleteBox& box) {
    const std::string stars = box.BonusStarsReward() > 0 ? fmt::format("{}+{}", box.starsCount, box.BonusStarsReward())
                                                         : std::to_string(box.starsCount);
    const std::string coins = box.BonusBucksReward() > 0
                                  ? fmt::format("{}x{}={}", box.moneyCount, box.BucksMultiplier(),
                                                box.moneyCount + box.BonusBucksReward())
                                  : std::to_string(box.moneyCount);
    return fmt::format("complete: stars {}, coins {}, next shape {}", stars, coins, NextShape());
}

bool VideoAvailable(const std::string& placement) {
    const auto manager = Modules::General::Services::AdvertisingManager();
    return manager && manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, placement);
}

}  // namespace

// continueEntry_ can keep its old value, as it is read only while continuePending_ is set.
void ResultBoxPlayer::Reset() {
    outcomes_.clear();
    taps_ = 0;
    videoStages_.clear();
    continueTaken_ = false;
    continuePending_ = false;
    watch_.Reset();
    prizes_.Reset();
}

std::string ResultBoxPlayer::Outcome() const {
    std::string result;
    for (const Shown& shown : outcomes_)
        if (!shown.outcome.empty()) result += (result.empty() ? "" : "; ") + shown.outcome;
    return result.empty() ? std::string("no result box") : result;
}

// Answers outcomes_.size() when the box has no entry, so callers compare against that.
std::size_t ResultBoxPlayer::Index(const Code::UIMessageBox& box) const {
    for (std::size_t i = 0; i < outcomes_.size(); ++i)
        if (outcomes_[i].box.Get() == &box) return i;
    return outcomes_.size();
}

// True only on the call that adds the box's entry, which is how the handlers print their "shows"
// line once.
bool ResultBoxPlayer::Shows(Code::UIMessageBox& box) {
    if (Index(box) < outcomes_.size()) return false;
    outcomes_.push_back({Engine::Ref<Code::UIMessageBox>(&box), std::string()});
    return true;
}

// Use the reference at once: Shows appends to outcomes_ and Reset empties it.
std::string& ResultBoxPlayer::OutcomeOf(Code::UIMessageBox& box) {
    Shows(box);
    const std::size_t i = Index(box);
    return i < outcomes_.size() ? outcomes_[i].outcome : discarded_;
}

void ResultBoxPlayer::Asked(int frame, const std::string& what) {
    Line(out_, frame, "the player taps " + what);
    watch_.Asked(frame);
}

// Does nothing unless a continue video is pending. The watch is reset so that the boxes are played
// again without waiting further for that video.
void ResultBoxPlayer::Resumed(int frame) {
    if (!continuePending_) return;
    continuePending_ = false;
    watch_.Reset();
    if (continueEntry_ < outcomes_.size()) outcomes_[continueEntry_].outcome = "failed: continued";
    Line(out_, frame, "the continue video paid: the level goes on");
}

void ResultBoxPlayer::AfterFrame(int frame) {
    Code::Env* env = Code::Env::Instance();
    if (env == nullptr || !env->UI || !env->UI->Messages) return;
    if (watch_.Watching(frame)) return;
    // Each handled box ends the walk, so one box at most is played per frame and the stack is not
    // walked on after a click that may have changed it.
    for (Code::UIMessageBox* box : env->UI->Messages->Stack()) {
        if (box == nullptr || box->IsClosed()) continue;
        // Taken before the play, so it can tell afterwards whether the box still exists. If it is
        // gone, the outcome stored on an earlier frame stays.
        const Engine::Ref<Code::UIMessageBox> shown(box);
        if (prizes_.Play(*box, frame)) {
            // A tap may have closed and destroyed the box.
            if (shown && !prizes_.Outcome().empty()) OutcomeOf(*shown.Get()) = prizes_.Outcome();
            return;
        }
        if (auto* complete = dynamic_cast<Code::LevelCompleteBox*>(box)) {
            PlayComplete(*complete, frame);
            return;
        }
        if (auto* failed = dynamic_cast<Code::LevelFailedBox*>(box)) {
            PlayFailed(*failed, frame);
            return;
        }
        if (auto* resultFail = dynamic_cast<Code::LevelResultFailBox*>(box)) {
            PlayResultFail(*resultFail, frame);
            return;
        }
    }
}

void ResultBoxPlayer::PlayComplete(Code::LevelCompleteBox& box, int frame) {
    if (Shows(box))
        Line(out_, frame, fmt::format("the complete box shows: stars {}, coins {}", box.starsCount, box.moneyCount));
    // Rewritten on each played frame, so a bonus paid later replaces the earlier text.
    OutcomeOf(box) = CompleteOutcome(box);
    const Stage stage = box.CurrentState();
    // The stage is marked only when the button is really offered; testing in the other order would
    // use the stage up while the button is still growing.
    if (VideoOffered(box) && videoStages_.insert(static_cast<int>(stage)).second) {
        const std::string what = stage == Stage::Stars ? std::string("bonus stars")
                                                       : fmt::format("coins x{}", box.BucksMultiplier());
        // Only a rewarded video is waited for; after a free reward the next frame plays on.
        if (box.ShowAdsState() == AdsState::Rewarded) {
            Asked(frame, fmt::format("the complete box's video ({})", what));
        } else {
            Line(out_, frame, fmt::format("the player taps the complete box's free reward ({})", what));
        }
        box.videoButton->buttonSelf->onClick.Invoke();
        return;
    }
    // Not limited to one tap: it is pressed on each frame it can be, and taps_ counts the presses
    // until Reset.
    if (Tappable(box.noThanksButton)) {
        ++taps_;
        Line(out_, frame, fmt::format("the player taps the complete box's no-thanks ({})", taps_));
        box.noThanksButton->onClick.Invoke();
    }
}

void ResultBoxPlayer::PlayFailed(Code::LevelFailedBox& box, int frame) {
    if (Shows(box)) {
        Line(out_, frame, continueTaken_ ? std::string("the failed box shows; the player waits for its countdown")
                                         : std::string("the failed box shows; the player takes its continue video"));
        // Stands unless the continue video is taken below.
        OutcomeOf(box) = "failed: timed out";
    }
    // continueTaken_ outlasts Resumed, so one continue is taken between resets. While the video is
    // unavailable nothing is marked, and the next frame tries again.
    if (continueTaken_ || !Tappable(box.continueButton) || !VideoAvailable("fail_continue")) return;
    // Both marks, the outcome and the entry are set before the click, so a Resumed that comes
    // during it finds them ready.
    continueTaken_ = continuePending_ = true;
    OutcomeOf(box) = "failed: continue video not paid";
    // An index, since the box may be gone when the video pays; entries are only appended until
    // Reset, so it keeps pointing at this one.
    continueEntry_ = Index(box);
    Asked(frame, "the failed box's continue video");
    box.continueButton->onClick.Invoke();
}

void ResultBoxPlayer::PlayResultFail(Code::LevelResultFailBox& box, int frame) {
    if (Shows(box)) {
        OutcomeOf(box) = "result-fail: shown";
        Line(out_, frame, "the result-fail box shows");
    }
    if (Tappable(box.okButton)) {
        // Stored before the click, after which the box is not touched again.
        OutcomeOf(box) = "result-fail: ok";
        Line(out_, frame, "the player taps the result-fail box's ok");
        box.okButton->onClick.Invoke();
    }
}

}  // namespace App
