#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace App {

// Prints the advertising manager as the run sees it: once the start-up queue has registered it,
// the class and its available ad services, then the ad requests of one level's road (the
// interstitials around the result box and the result boxes' videos, asked as the levels ask them)
// with their answers; at the end, every request it made counted by module and answer. Main thread.
class AdReport {
public:
    explicit AdReport(std::ostream& out) : out_(out) {}

    // Checked after each frame; acts the first time the manager is there.
    void NoteFrame();
    void PrintSummary();

private:
    void PlayLevelRequests();

    using Tally = std::map<std::pair<std::string, std::string>, int>;

    std::ostream& out_;
    bool started_ = false;
    // (module, answer) -> count.
    std::shared_ptr<Tally> tally_ = std::make_shared<Tally>();
};

}  // namespace App
