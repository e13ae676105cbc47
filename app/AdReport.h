#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/contracts/IAdvertisingManager.h"

namespace App {

// Prints the advertising manager as the run sees it: once the start-up queue has registered it,
// the class and its available ad services; then a line for each ad the game shows and hides (the
// banner, the levels' interstitials and the result boxes' videos, as the ad rules let them
// through); at the end, the hidden ads counted by module and answer. Main thread.
class AdReport {
public:
    explicit AdReport(std::ostream& out) : out_(out) {}
    ~AdReport();
    AdReport(const AdReport&) = delete;
    AdReport& operator=(const AdReport&) = delete;

    // Checked after each frame; subscribes the first time the manager is there.
    void NoteFrame(int frame);
    void PrintSummary();

private:
    using AdModule = Modules::General::Abstraction::AdModule;
    using AdActionResultType = Modules::General::Abstraction::AdActionResultType;
    using Tally = std::map<std::pair<std::string, std::string>, int>;

    void OnShow(AdModule module, AdActionResultType result);
    void OnHide(AdModule module, AdActionResultType result);

    std::ostream& out_;
    bool started_ = false;
    int frame_ = 0;
    std::weak_ptr<Modules::General::Abstraction::IAdvertisingManager> manager_;
    // (module, answer) -> count of the hidden ads.
    Tally tally_;
};

}  // namespace App
