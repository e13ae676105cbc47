/*
 * Holds one block of application settings per store and hands out the block of the store the game
 * runs on. The static getters go through the shared asset instance, then Settings(), which passes
 * the running target to SettingsFor(). The JSON mappings at the end let the blocks be read and
 * written field by field.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/singletons/AssetSingleton.h"
#include "framework/core/utilities/PlatformInfo.h"

namespace Modules::General {

// Per-store application settings, authored in the settings asset "TargetSettings".
class TargetSettings : public AssetSingleton<TargetSettings> {
public:
    struct PlatformSettings {
        std::string applicationIdentifier;
        std::string applicationName;
        std::string applicationCompany;
        std::string engineProjectId;
        std::string versionName;
    };

    PlatformSettings iosSettings;
    PlatformSettings androidSettings;
    PlatformSettings storeTwoSettings;
    PlatformSettings storeFourSettings;

    // The settings of the running store target.
    const PlatformSettings& Settings() const { return SettingsFor(Atrium::PlatformInfo::AndroidTarget); }
    // MainStore, StoreTwo and StoreFour have settings; any other target throws NotImplementedException.
    const PlatformSettings& SettingsFor(Atrium::AndroidTarget target) const;

    // Each getter returns a copy, and throws NotImplementedException when the running target has
    // no block.
    static std::string ApplicationIdentifier() { return Instance()->Settings().applicationIdentifier; }
    static std::string ApplicationName() { return Instance()->Settings().applicationName; }
    static std::string ApplicationCompany() { return Instance()->Settings().applicationCompany; }
    static std::string EngineProjectId() { return Instance()->Settings().engineProjectId; }
    static std::string VersionName() { return Instance()->Settings().versionName; }
};

// Member names double as JSON keys, so renaming one changes the JSON that is understood. A key
// absent from the JSON leaves the default-constructed value, here an empty string, rather than
// throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TargetSettings::PlatformSettings, applicationIdentifier, applicationName,
                                                applicationCompany, engineProjectId, versionName)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TargetSettings, iosSettings, androidSettings, storeTwoSettings,
                                                storeFourSettings)

}  // namespace Modules::General
