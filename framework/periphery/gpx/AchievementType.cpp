/*
 * Names achievement types as text.
 */
#include "framework/periphery/gpx/AchievementType.h"

namespace Modules::Gpx {

std::string ToString(AchievementType value) {
    switch (value) {
        case AchievementType::Standart: return "Standart";
        case AchievementType::Incremental: return "Incremental";
    }
    // A number cast from outside the enum lands here: 5 gives "5".
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Modules::Gpx
