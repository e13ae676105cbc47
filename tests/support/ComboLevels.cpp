/*
 * Builds combo bonus configurations for tests, appending one multiplier record per level.
 */
#include "tests/support/ComboLevels.h"

#include <fmt/format.h>

namespace Testing {

std::shared_ptr<Code::GameplayComboBonusConfiguration> ComboLevels(int count, float targetStep,
                                                                  const std::vector<float>& speeds) {
    auto configuration = std::make_shared<Code::GameplayComboBonusConfiguration>();
    for (int i = 1; i <= count; ++i) {
        // Levels count from 1, speeds from 0. With count 2, targetStep 10 and speeds {2}, level 1
        // gets target 10 and speed 2, level 2 target 20 and the fallback speed 1.
        const auto index = static_cast<std::size_t>(i - 1);
        configuration->multipliersSettings.push_back({fmt::format("x{}", i), targetStep * static_cast<float>(i),
                                                      Engine::Color(0.1f * static_cast<float>(i), 0.0f, 0.0f, 1.0f),
                                                      index < speeds.size() ? speeds[index] : 1.0f});
    }
    return configuration;
}

}  // namespace Testing
