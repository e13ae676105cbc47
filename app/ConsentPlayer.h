#pragma once

#include <iosfwd>

namespace App {

// The host's player at the consent window: once a frame it looks for an open consent window,
// prints that it showed (with its header) and presses Accept. It also makes the ad kits' outbox
// files, so a person finds them in the data folder. Main thread only.
class ConsentPlayer {
public:
    void Start();
    void NoteFrame(int frame, std::ostream& out);
    int windowsAccepted() const noexcept { return accepted_; }

private:
    int accepted_ = 0;
};

}  // namespace App
