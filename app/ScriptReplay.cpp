/*
 * Walks a list of script events with one forward index, next_, and carries out those that are due
 * when BeforeFrame is called. An event is first printed, then passed to Feed, which drives the
 * engine, phone, panel or billboard; room switches and button taps go on to RoomReport and Tap
 * instead. Tap compares the shop state on either side of the button press to find a purchase.
 */
#include "app/ScriptReplay.h"

#include <ostream>
#include <string>

#include <fmt/format.h>

#include "app/ButtonTap.h"
#include "app/RoomReport.h"
#include "app/ShopPurchase.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/java/Phone.h"
#include "kits/billboard/Simulator.h"
#include "kits/debug_panel/DebugPanel.h"

namespace App {
namespace {

constexpr int kFinger = 0;

// `e.on` gives the direction for a key (down or up), pause, focus and the phone's visibility. A
// panel operation or billboard that can't be found prints a line, and the replay carries on.
void Feed(const ScriptEvent& e, std::ostream& out) {
    using Kind = ScriptEvent::Kind;
    switch (e.kind) {
        case Kind::Down:
            Engine::Input::SimulateTouchBegin(kFinger, e.point);
            break;
        case Kind::Move:
            Engine::Input::SimulateTouchMove(kFinger, e.point);
            break;
        case Kind::Up:
            Engine::Input::SimulateTouchEnd(kFinger);
            break;
        case Kind::Key:
            if (e.on)
                Engine::Input::SimulateKeyDown(e.key);
            else
                Engine::Input::SimulateKeyUp(e.key);
            break;
        case Kind::Pause:
            Engine::Player::SetPaused(e.on);
            break;
        case Kind::Focus:
            Engine::Player::SetFocus(e.on);
            break;
        // The phone delivers on its own thread; waiting for it keeps a run the same every time.
        case Kind::Phone:
            Engine::Phone::SetVisible(e.on);
            Engine::Phone::Flush();
            break;
        case Kind::Network:
            Engine::Phone::SetNetwork(e.network);
            Engine::Phone::Flush();
            break;
        // Asked, and answered, by the room report; tapped by the replay.
        case Kind::Room:
        case Kind::Tap:
            break;
        case Kind::Panel:
            if (!Kits::DebugPanel::DebugPanel::Invoke(e.container, e.operation))
                out << fmt::format("  the debug panel lists no {}.{}\n", e.container, e.operation);
            break;
        case Kind::Billboard:
            // The script counts billboards from 1 and the simulator from 0, so billboard 1 taps
            // placement 0.
            if (!Kits::Billboard::Simulator::TapPlacement(e.billboard - 1))
                out << fmt::format("  no billboard {} is on screen\n", e.billboard);
            break;
    }
}

}  // namespace

// The width is the digit count of the last frame: 1200 gives 4, so frame 7 is padded with three
// spaces and the lines stay aligned.
ScriptReplay::ScriptReplay(std::vector<ScriptEvent> events, int lastFrame, std::ostream& out, std::ostream& err,
                           std::string name, PartSink onPurchase)
    : events_(std::move(events)),
      width_(static_cast<int>(std::to_string(lastFrame).size())),
      out_(out),
      err_(err),
      name_(std::move(name)),
      onPurchase_(std::move(onPurchase)) {}

// Events must be sorted by frame, since the loop stops at the first one that lies ahead. An event
// whose frame has already passed is still fed, and is printed with its own frame number.
void ScriptReplay::BeforeFrame(int frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // The index moves before the event is carried out, so fed() also counts events that fail.
        const ScriptEvent& e = events_[next_++];
        out_ << fmt::format("  frame {:>{}}  {}\n", e.frame, width_, e.Describe());
        Feed(e, out_);
        if (e.kind == ScriptEvent::Kind::Room) RoomReport::AskSwitch(e.room, e.on, out_);
        if (e.kind == ScriptEvent::Kind::Tap) Tap(e);
    }
}

void ScriptReplay::Tap(const ScriptEvent& e) {
    // The snapshot has to precede the tap, or the purchase would already be in it and no
    // difference would show.
    const ShopPurchase before = ShopPurchase::Take();
    const ButtonTap tap = ButtonTap::Tap(e.button);
    if (tap.result == ButtonTap::Result::NoButton) {
        err_ << fmt::format("{}:{}: {}\n", name_, e.line, tap.Describe(e.button));
        return;
    }
    // Other outcomes short of a tap go to the normal output, since the button name itself was
    // found.
    if (tap.result != ButtonTap::Result::Tapped) {
        out_ << "  " << tap.Describe(e.button) << "\n";
        return;
    }
    // The second snapshot follows at once, so it sees a purchase made while the tap was being
    // handled. An empty sink drops the text.
    if (std::optional<std::string> bought = ShopPurchase::Take().Since(before); bought && onPurchase_)
        onPurchase_(std::move(*bought));
}

}  // namespace App
