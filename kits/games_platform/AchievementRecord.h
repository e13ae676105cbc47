#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Kits::GamesPlatform {

// One achievement of the game on the platform with the player's progress, as the platform
// writes it: the JSON object whose keys are the field names, state (0 unlocked, 1 revealed,
// 2 hidden) and type (0 standard, 1 incremental) as numbers, the last update in milliseconds
// since 1970-01-01 UTC.
struct AchievementRecord {
    static constexpr std::int32_t kUnlocked = 0;
    static constexpr std::int32_t kRevealed = 1;
    static constexpr std::int32_t kHidden = 2;
    static constexpr std::int32_t kStandard = 0;
    static constexpr std::int32_t kIncremental = 1;

    std::string id;
    std::string name;
    std::string description;
    std::int64_t xpValue = 0;
    std::int32_t state = kRevealed;
    std::int32_t type = kStandard;
    std::int64_t lastUpdatedTimestamp = 0;
    std::int32_t currentSteps = 0;
    std::int32_t totalSteps = 0;
    std::string revealedImageUri;
    std::string unlockedImageUri;

    nlohmann::ordered_json ToJson() const;
    bool operator==(const AchievementRecord&) const = default;
};

}  // namespace Kits::GamesPlatform
