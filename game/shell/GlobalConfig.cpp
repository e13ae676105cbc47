/*
 * Builds resource paths from the authored fields and loads the configuration asset that holds
 * them.
 */
#include "game/shell/GlobalConfig.h"

#include "engine/Debug.h"
#include "engine/resources/Resources.h"

namespace Code {

// Separators must be part of the fields: "Configs/", "Rooms/", "Hall" and "Data" give
// "Configs/Rooms/HallData".
std::string GlobalConfig::GetRoomConfigResourcePath(const std::string& roomName) const {
    return configsResourcePathPrefix + roomResourcePathPrefix + roomName + configsResourcePathPostfix;
}

std::string GlobalConfig::GetUIConfigResourcePath() const {
    return configsResourcePathPrefix + uiConfigPath + configsResourcePathPostfix;
}

// Callers must check for null, since a failed load is only logged.
std::shared_ptr<GlobalConfig> GlobalConfig::LoadSelf() {
    std::shared_ptr<GlobalConfig> loaded = Engine::Resources::Load<GlobalConfig>(kResourcePath);
    if (!loaded)
        Engine::Debug::LogError(std::string("[GlobalConfig] the settings asset '") + kResourcePath +
                                "' is missing or unreadable");
    return loaded;
}

}  // namespace Code
