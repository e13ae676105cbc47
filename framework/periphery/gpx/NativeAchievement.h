#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/periphery/gpx/AchievementState.h"
#include "framework/periphery/gpx/AchievementType.h"
#include "runtime/DateTime.h"

namespace Modules::Gpx {

// One achievement with the player's progress as the native library writes it: a JSON object
// whose keys are the field names, the enumerations as numbers, the last update in milliseconds
// since 1970-01-01 00:00:00 UTC.
struct NativeAchievement {
    std::string id;
    std::string name;
    std::string description;
    std::int64_t xpValue = 0;
    AchievementState state = AchievementState::Unlocked;
    AchievementType type = AchievementType::Standart;
    std::int64_t lastUpdatedTimestamp = 0;
    std::int32_t currentSteps = 0;
    std::int32_t totalSteps = 0;
    std::string revealedImageUri;
    std::string unlockedImageUri;

    // Members missing, null or of another kind read as zero values.
    static NativeAchievement FromJson(const nlohmann::ordered_json& record);
    System::DateTime LastReportedDate() const;
    // "[NativeAchievement] id=..., name=..., description=..., xpValue=..., state=..., type=...,
    // lastUpdatedTimestamp=..., steps=c/t, revealedImageUri=..., unlockedImageUri=...."
    std::string ToString() const;
};

}  // namespace Modules::Gpx
