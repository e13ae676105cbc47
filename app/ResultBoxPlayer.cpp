#include "app/ResultBoxPlayer.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/metagame/LevelCompleteBox.h"
#include "game/metagame/LevelFailedBox.h"
#include "game/metagame/LevelResultFailBox.h"
#include "game/metagame/ShapeProgressController.h"
#include "game/shell/Env.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"

namespace App {
namespace {

void Line(std::ostream& out, int frame, const std::string& line) {
    out << fmt::format("creamline: play: frame {}: {}\n", frame, line);
}

bool Tappable(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable();
}

std::string NextShape(const Code::LevelCompleteBox& box) {
    const Code::ShapeProgressController* bar = box.gameObject()->GetComponentInChildren<Code::ShapeProgressController>(true);
    const Engine::Text* text = bar != nullptr ? bar->text.Get() : nullptr;
    return text != nullptr && !text->text().empty() ? text->text() : std::string("-");
}

}  // namespace

void ResultBoxPlayer::Reset() {
    shown_.clear();
    outcome_.clear();
    taps_ = 0;
}

std::string ResultBoxPlayer::Outcome() const { return outcome_.empty() ? std::string("no result box") : outcome_; }

void ResultBoxPlayer::AfterFrame(int frame) {
    Code::Env* env = Code::Env::Instance();
    if (env == nullptr || !env->UI || !env->UI->Messages) return;
    for (Code::UIMessageBox* box : env->UI->Messages->Stack()) {
        if (box == nullptr || box->IsClosed()) continue;
        if (auto* complete = dynamic_cast<Code::LevelCompleteBox*>(box)) {
            if (shown_ != "complete") {
                shown_ = "complete";
                Line(out_, frame, fmt::format("the complete box shows: stars {}, coins {}", complete->starsCount,
                                              complete->moneyCount));
            }
            outcome_ = fmt::format("complete: stars {}, coins {}, next shape {}", complete->starsCount,
                                   complete->moneyCount, NextShape(*complete));
            if (Tappable(complete->noThanksButton)) {
                ++taps_;
                Line(out_, frame, fmt::format("the player taps the complete box's no-thanks ({})", taps_));
                complete->noThanksButton->onClick.Invoke();
            }
            return;
        }
        if (dynamic_cast<Code::LevelFailedBox*>(box) != nullptr) {
            if (shown_ != "failed") {
                shown_ = "failed";
                Line(out_, frame, "the failed box shows; the player waits for its countdown");
            }
            outcome_ = "failed: timed out";
            return;
        }
        if (auto* resultFail = dynamic_cast<Code::LevelResultFailBox*>(box)) {
            if (shown_ != "result-fail") {
                shown_ = "result-fail";
                outcome_ = "result-fail: shown";
                Line(out_, frame, "the result-fail box shows");
            }
            if (Tappable(resultFail->okButton)) {
                outcome_ = "result-fail: ok";
                Line(out_, frame, "the player taps the result-fail box's ok");
                resultFail->okButton->onClick.Invoke();
            }
            return;
        }
    }
}

}  // namespace App
