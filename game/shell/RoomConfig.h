#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// A room's configuration: the scenes it adds to the main scene and the templates it instantiates
// when entered, and the developer panel's option groups (flags) shown in it. An authored
// settings asset, one per room class, at GlobalConfig::GetRoomConfigResourcePath(room name);
// rooms with settings of their own derive from it. Read by Room and by the room's screens
// through Env.Rooms.CurrentRoom.Config. Main thread only.
struct RoomConfig {
    virtual ~RoomConfig();

    // Nothing reads it.
    std::string someinfo;
    std::vector<std::string> scenes;
    std::vector<Engine::AssetRef<Engine::Template>> templates;
    std::int32_t debugPanelOptions = 0;

    const std::string& SomeInfo() const { return someinfo; }
    const std::vector<std::string>& Scenes() const { return scenes; }
    const std::vector<Engine::AssetRef<Engine::Template>>& Templates() const { return templates; }
    std::int32_t DebugPanelOptions() const { return debugPanelOptions; }
};
CREAMLINE_SETTINGS_RECORD(RoomConfig, someinfo, scenes, templates, debugPanelOptions)

// The metagame room's configuration.
struct MetagameRoomConfig : RoomConfig {
    // Nothing reads them.
    std::vector<std::int32_t> upgradePrices;

    const std::vector<std::int32_t>& UpgradePrices() const { return upgradePrices; }
};
CREAMLINE_SETTINGS_RECORD(MetagameRoomConfig, someinfo, scenes, templates, debugPanelOptions, upgradePrices)

}  // namespace Code
