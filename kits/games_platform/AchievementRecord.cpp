/*
 * Turns an achievement into a JSON object whose keys keep the order written here; empty texts and
 * zeros are written too.
 */
#include "kits/games_platform/AchievementRecord.h"

namespace Kits::GamesPlatform {

nlohmann::ordered_json AchievementRecord::ToJson() const {
    // Each pair begins with a text, so the list becomes an object rather than an array.
    return {{"id", id},
            {"name", name},
            {"description", description},
            {"xpValue", xpValue},
            {"state", state},
            {"type", type},
            {"lastUpdatedTimestamp", lastUpdatedTimestamp},
            {"currentSteps", currentSteps},
            {"totalSteps", totalSteps},
            {"revealedImageUri", revealedImageUri},
            {"unlockedImageUri", unlockedImageUri}};
}

}  // namespace Kits::GamesPlatform
