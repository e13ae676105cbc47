#pragma once

#include <string>

namespace Code {
class GameplayController;
}

namespace App {

// The cream's part of the host's level line: ", <n> rings emitted, peak <m> alive" from the
// level's nozzle emitter; empty without a controller, nozzle or emitter. Main thread.
std::string CreamReport(const Code::GameplayController* controller);

}  // namespace App
