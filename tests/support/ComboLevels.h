#pragma once

#include <memory>
#include <vector>

#include "game/gameplay/GameplayComboBonusConfiguration.h"

namespace Testing {

// A combo configuration of `count` levels "x1", "x2", ...: level i (1-based) gives way at
// targetStep * i, has the bar colour (0.1 i, 0, 0, 1) and the speed speeds[i - 1] (1 where the
// list is short). Every other value is 0 (no delays, no decreases), starting at x1.
std::shared_ptr<Code::GameplayComboBonusConfiguration> ComboLevels(int count, float targetStep,
                                                                  const std::vector<float>& speeds = {});

}  // namespace Testing
