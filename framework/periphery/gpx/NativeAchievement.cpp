/*
 * Builds an achievement from one JSON record and prints it as a single line. Reading goes through
 * NativeJson, so a missing or mistyped member gives a zero field instead of an exception.
 */
#include "framework/periphery/gpx/NativeAchievement.h"

#include <fmt/format.h>

#include "framework/periphery/gpx/NativeJson.h"

namespace Modules::Gpx {

NativeAchievement NativeAchievement::FromJson(const nlohmann::ordered_json& record) {
    NativeAchievement achievement;
    achievement.id = NativeJson::Text(record, "id");
    achievement.name = NativeJson::Text(record, "name");
    achievement.description = NativeJson::Text(record, "description");
    achievement.xpValue = NativeJson::Int64(record, "xpValue");
    // The number is cast without a range check, so state and type can hold values that name no
    // member. A missing key gives the value numbered 0, replacing the field's initializer.
    achievement.state = static_cast<AchievementState>(NativeJson::Int32(record, "state"));
    achievement.type = static_cast<AchievementType>(NativeJson::Int32(record, "type"));
    achievement.lastUpdatedTimestamp = NativeJson::Int64(record, "lastUpdatedTimestamp");
    achievement.currentSteps = NativeJson::Int32(record, "currentSteps");
    achievement.totalSteps = NativeJson::Int32(record, "totalSteps");
    achievement.revealedImageUri = NativeJson::Text(record, "revealedImageUri");
    achievement.unlockedImageUri = NativeJson::Text(record, "unlockedImageUri");
    return achievement;
}

System::DateTime NativeAchievement::LastReportedDate() const {
    // A record without a timestamp reads as 0 and so gives 1970-01-01 00:00:00 UTC.
    return NativeJson::FromEpochMilliseconds(lastUpdatedTimestamp);
}

// Four pieces are formatted separately and joined in order; 3 of 10 steps prints as steps=3/10.
std::string NativeAchievement::ToString() const {
    return fmt::format("[NativeAchievement] id={}, name={}, description={}, ", id, name, description) +
           fmt::format("{0}={1}, {2}={3}, {4}={5}, ", "xpValue", xpValue, "state", Gpx::ToString(state), "type",
                       Gpx::ToString(type)) +
           fmt::format("{0}={1}, steps={2}/{3}, ", "lastUpdatedTimestamp", lastUpdatedTimestamp, currentSteps,
                       totalSteps) +
           fmt::format("revealedImageUri={}, unlockedImageUri={}.", revealedImageUri, unlockedImageUri);
}

}  // namespace Modules::Gpx
