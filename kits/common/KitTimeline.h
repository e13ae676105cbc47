#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Kits {

// Timed answers of the kit stand-ins, delivered on the main thread: each item runs in the
// first frame (at the update phase) whose unscaled time has reached its due time, in due order,
// ties in posting order. Work posted while items run waits for a later frame. Every engine reset
// (Player::Reset) drops what is pending. Main thread only.
class KitTimeline {
public:
    // Runs `work` `seconds` of unscaled time from now (0 or less: the next frame). Answers an id.
    static std::uint64_t After(double seconds, std::function<void()> work);
    // True when the item was still waiting.
    static bool Cancel(std::uint64_t id);
    static std::size_t Pending();
};

}  // namespace Kits
