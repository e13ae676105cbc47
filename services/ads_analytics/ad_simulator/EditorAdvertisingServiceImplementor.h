#pragma once

#include <memory>
#include <string>

#include "services/ads_analytics/AdvertisingEditorSettings.h"
#include "services/ads_analytics/AdvertisingServiceBase.h"

namespace Modules::Advertising {

// The development ad simulator, made by the start-up over its settings asset as the second ad
// service of the advertising settings. Supported only inside the editor, so the advertising
// manager drops it on a device.
class EditorAdvertisingServiceImplementor : public AdvertisingServiceBase {
public:
    explicit EditorAdvertisingServiceImplementor(std::shared_ptr<AdvertisingEditorSettings> settings);

    bool IsSupportedByCurrentPlatform() const override;
    std::string ServiceName() const override { return "editor"; }
    const std::shared_ptr<AdvertisingEditorSettings>& Settings() const { return settings_; }

private:
    std::shared_ptr<AdvertisingEditorSettings> settings_;
};

}  // namespace Modules::Advertising
