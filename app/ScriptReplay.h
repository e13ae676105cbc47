#pragma once

#include <cstddef>
#include <iosfwd>
#include <vector>

#include "app/InputScript.h"

namespace App {

// Replays a script's events as their frames come: touches (finger 0) and keys through
// Engine::Input, pause and focus through Engine::Player, the phone's window and network through
// Engine::Phone, debug-panel operations through the panel kit, billboard taps through the
// billboard kit, each written to `out` as one line with its frame. The host calls BeforeFrame on
// its thread before it steps each frame, so what it feeds is seen in that frame.
class ScriptReplay {
public:
    // `lastFrame` is the run's last frame; frame numbers are padded to its width.
    ScriptReplay(std::vector<ScriptEvent> events, int lastFrame, std::ostream& out);

    // Feeds every event of `frame` (counted from 1).
    void BeforeFrame(int frame);

    std::size_t fed() const noexcept { return next_; }
    std::size_t total() const noexcept { return events_.size(); }
    // Frame numbers are padded to this width.
    int frameWidth() const noexcept { return width_; }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    int width_;
    std::ostream& out_;
};

}  // namespace App
