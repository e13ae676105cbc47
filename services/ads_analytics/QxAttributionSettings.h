#pragma once

#include <string>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/singletons/AssetSingleton.h"

namespace Modules::Attribution {

// The install-attribution kit's settings asset, loaded by its class name ("QxAttributionSettings");
// a missing asset gives empty values. Main thread only.
class QxAttributionSettings : public General::AssetSingleton<QxAttributionSettings> {
public:
    std::string appID;
    std::string devKey;

    static std::string AppID() { return Instance()->appID; }
    static std::string DevKey() { return Instance()->devKey; }
};
CREAMLINE_SETTINGS_RECORD(QxAttributionSettings, appID, devKey)

}  // namespace Modules::Attribution
