/*
 * Follows one video at a time by polling the advertising manager once a frame, and answers whether
 * the player must still wait. Asked opens the wait; Watching then moves it from asked to showing
 * to none, printing a line at each change. Once it is back at none, later calls answer false until
 * the next Asked.
 */
#include "app/VideoWatch.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/shell/VideoButton.h"

namespace App {
namespace {

// Frames a video asked for may take to start; past them it counts as not shown.
constexpr int kStartFrames = 30;

void Line(std::ostream& out, int frame, const char* line) {
    out << fmt::format("creamline: play: frame {}: {}\n", frame, line);
}

}  // namespace

bool VideoWatch::Offered(const Code::VideoButton* button) {
    if (button == nullptr || !button->IsIteractable || !button->gameObject()->activeInHierarchy()) return false;
    const Engine::Button* self = button->buttonSelf.Get();
    return self != nullptr && self->interactable();
}

void VideoWatch::Asked(int frame) {
    state_ = State::Asked;
    askedAt_ = frame;
}

void VideoWatch::Reset() { state_ = State::None; }

bool VideoWatch::Watching(int frame) {
    if (state_ == State::None) return false;
    const auto manager = Modules::General::Services::AdvertisingManager();
    // With no manager nothing counts as showing, so a wait under way still ends.
    const bool showing = manager && manager->IsFullScreenAdShowing();
    if (state_ == State::Asked) {
        if (showing) {
            state_ = State::Showing;
            Line(out_, frame, "the video plays; the player waits for it to close");
            return true;
        }
        // Asked at frame 100, it waits through frame 129 and gives up at 130.
        if (frame - askedAt_ < kStartFrames) return true;
        state_ = State::None;
        Line(out_, frame, "no video played");
        return false;
    }
    if (showing) return true;
    state_ = State::None;
    Line(out_, frame, "the video closed");
    return false;
}

}  // namespace App
