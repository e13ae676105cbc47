#pragma once

#include <iosfwd>

namespace Code {
class VideoButton;
}

namespace App {

// The stand-in player's wait for a video it asked for: from the tap until the full-screen ad
// has shown and closed (or, when none starts within a few frames, until it is clear none will).
// It prints a line when the ad plays and when it closes. Used by the result-box and prize-box
// players after each frame. Main thread.
class VideoWatch {
public:
    explicit VideoWatch(std::ostream& out) : out_(out) {}

    // The button is shown and takes a tap (its video is loaded or its reward free).
    static bool Offered(const Code::VideoButton* button);

    // The player has just tapped a video button.
    void Asked(int frame);
    // True while the asked-for video has not closed yet.
    bool Watching(int frame);
    void Reset();

private:
    enum class State { None, Asked, Showing };

    std::ostream& out_;
    State state_ = State::None;
    int askedAt_ = 0;
};

}  // namespace App
