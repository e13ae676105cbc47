#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "runtime/Type.h"

namespace Code {

// The game's global configuration: the main scene, the resource paths of the room, UI and content
// configurations, the initial room and the templates of the sound manager and of the billboard-ad
// service. An authored settings asset ("GlobalConfig"), loaded by the start-up on the first load
// of the main scene and kept by the environment as its Config. Paths are joined as they are, with
// no separator added. Main thread only.
struct GlobalConfig {
    static constexpr const char* kResourcePath = "GlobalConfig";

    std::string initialSceneName;
    std::string configsResourcePathPrefix;
    std::string configsResourcePathPostfix;
    std::string roomResourcePathPrefix;
    std::string initialRoomName;
    std::string uiConfigPath;
    std::string baseContentLibraryPath;
    bool debugPanelEnabled = true;
    Engine::AssetRef<Engine::Template> soundManager;
    Engine::AssetRef<Engine::Template> _billboardServiceTemplate;

    const std::string& InitialSceneName() const { return initialSceneName; }
    const std::string& RoomResourcePathPrefix() const { return roomResourcePathPrefix; }
    const std::string& ConfigsResourcePathPrefix() const { return configsResourcePathPrefix; }
    const std::string& ConfigsResourcePathPostfix() const { return configsResourcePathPostfix; }
    const std::string& InitialRoomName() const { return initialRoomName; }
    const std::string& UiConfigPath() const { return uiConfigPath; }
    const std::string& BaseContentLibraryPath() const { return baseContentLibraryPath; }
    const Engine::AssetRef<Engine::Template>& SoundManager() const { return soundManager; }
    const Engine::AssetRef<Engine::Template>& BillboardServiceTemplate() const { return _billboardServiceTemplate; }

    // prefix + room prefix + room name + postfix.
    std::string GetRoomConfigResourcePath(const std::string& roomName) const;
    // The room named by T's full type name.
    template <class T>
    std::string GetRoomConfigResourcePath() const {
        return GetRoomConfigResourcePath(System::TypeOf<T>().FullName());
    }
    // prefix + UI path + postfix.
    std::string GetUIConfigResourcePath() const;
    std::string GetContentLibraryPath() const { return baseContentLibraryPath; }

    // The asset "GlobalConfig" from the resource store; none (with an error in the log) when it is
    // missing or unreadable.
    static std::shared_ptr<GlobalConfig> LoadSelf();
};
CREAMLINE_SETTINGS_RECORD(GlobalConfig, initialSceneName, configsResourcePathPrefix, configsResourcePathPostfix,
                          roomResourcePathPrefix, initialRoomName, uiConfigPath, baseContentLibraryPath,
                          debugPanelEnabled, soundManager, _billboardServiceTemplate)

}  // namespace Code
