#pragma once

#include <iosfwd>

namespace App {

// Prints the sound module as the run sees it: once the game's sound facade exists (a start-up
// step), the manager's catalogue (keys per category, and any key of AudioKeys missing from its
// category) and the toggles (the module's six, the facade's two); at the end, the playbacks
// started during the run, counted by key. Main thread.
class SoundReport {
public:
    explicit SoundReport(std::ostream& out) : out_(out) {}

    // Checked after each frame; prints the catalogue and toggles the first time the facade is there.
    void NoteFrame();
    void PrintPlaybacks();

private:
    void PrintCatalogue();

    std::ostream& out_;
    bool printed_ = false;
};

}  // namespace App
