/*
 * Turns the player's record into a JSON object that keeps its keys in the order written.
 */
#include "kits/games_platform/PlayerRecord.h"

namespace Kits::GamesPlatform {

nlohmann::ordered_json PlayerRecord::ToJson() const {
    return {{"id", id},       {"name", name},
            {"displayName", displayName}, {"title", title},
            {"iconImageUri", iconImageUri}, {"hiResImageUri", hiResImageUri}};
}

}  // namespace Kits::GamesPlatform
