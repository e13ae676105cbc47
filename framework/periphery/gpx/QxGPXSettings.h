#pragma once

#include <string>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/singletons/AssetSingleton.h"
#include "framework/periphery/gpx/IGpxSettings.h"

namespace Modules::Gpx {

// The games platform's settings asset "QxGPXSettings", authored in assets/Resources. The
// platform counts as enabled only on the main store's build (GpxStoreTarget). Main thread only,
// as every settings asset.
class QxGPXSettings : public General::AssetSingleton<QxGPXSettings>, public IGpxSettings {
public:
    bool isGpxEnabled = false;
    std::string appId;
    std::string webClientId;

    bool IsGpxEnabled() const override;
    std::string AppId() const override;
    std::string WebClientId() const override;
};

CREAMLINE_SETTINGS_RECORD(QxGPXSettings, isGpxEnabled, appId, webClientId)

}  // namespace Modules::Gpx
