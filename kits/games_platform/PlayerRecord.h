#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Kits::GamesPlatform {

// The signed-in player as the platform describes the player: the JSON object whose keys are the
// field names.
struct PlayerRecord {
    std::string id = "p-0001";
    std::string name = "cakefan";
    std::string displayName = "Cake Fan";
    std::string title = "Apprentice Baker";
    std::string iconImageUri = "content://games/players/p-0001/icon";
    std::string hiResImageUri = "content://games/players/p-0001/hires";

    nlohmann::ordered_json ToJson() const;
};

}  // namespace Kits::GamesPlatform
