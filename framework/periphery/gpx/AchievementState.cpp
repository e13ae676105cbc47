/*
 * Gives achievement states readable names.
 */
#include "framework/periphery/gpx/AchievementState.h"

namespace Modules::Gpx {

std::string ToString(AchievementState value) {
    switch (value) {
        case AchievementState::Unlocked: return "Unlocked";
        case AchievementState::Revealed: return "Revealed";
        case AchievementState::Hidden: return "Hidden";
    }
    // Reached when a number outside the enum was cast to it: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Modules::Gpx
