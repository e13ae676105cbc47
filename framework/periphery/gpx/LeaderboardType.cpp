/*
 * Gives a row kind as text, falling back to digits for an unknown number: 2 gives "Top", 5 gives
 * "5".
 */
#include "framework/periphery/gpx/LeaderboardType.h"

namespace Modules::Gpx {

std::string ToString(LeaderboardType value) {
    switch (value) {
        case LeaderboardType::CurrentPlayer: return "CurrentPlayer";
        case LeaderboardType::Centered: return "Centered";
        case LeaderboardType::Top: return "Top";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Modules::Gpx
