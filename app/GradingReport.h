#pragma once

#include <string>

namespace Code {
class GameplayController;
}

namespace App {

// The grading's part of the host's level line: "; perfects .. fails .. empties .. combo .. max x..
// stars .. fever .. piggy +.. scheme .." from the level's judging objects; empty without a
// controller. Main thread.
std::string GradingReport(const Code::GameplayController* controller);

}  // namespace App
