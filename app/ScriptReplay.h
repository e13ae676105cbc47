#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace App {

// Replays a script's events as their frames come: touches (finger 0) and keys through
// Engine::Input, pause and focus through Engine::Player, the phone's window and network through
// Engine::Phone, debug-panel operations through the panel kit, billboard taps through the
// billboard kit, button taps through ButtonTap, each written to `out` as one line with its frame.
// A tap whose name finds no button is an error on `err` naming the script's line, and the replay
// goes on; a tap that buys in the shop hands its "shop: bought ..." part to `onPurchase`. The host
// calls BeforeFrame on its thread before it steps each frame, so what it feeds is seen in that
// frame.
class ScriptReplay {
public:
    using PartSink = std::function<void(std::string)>;

    // `lastFrame` is the run's last frame; frame numbers are padded to its width. `name` is the
    // script's, for its errors.
    ScriptReplay(std::vector<ScriptEvent> events, int lastFrame, std::ostream& out, std::ostream& err,
                 std::string name, PartSink onPurchase);

    // Feeds every event of `frame` (counted from 1).
    void BeforeFrame(int frame);

    std::size_t fed() const noexcept { return next_; }
    std::size_t total() const noexcept { return events_.size(); }
    // Frame numbers are padded to this width.
    int frameWidth() const noexcept { return width_; }

private:
    void Tap(const ScriptEvent& event);

    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    int width_;
    std::ostream& out_;
    std::ostream& err_;
    std::string name_;
    PartSink onPurchase_;
};

}  // namespace App
