/*
 * Answers the platform's settings from the asset's fields; the authored flag counts only while the
 * current store target is the main store.
 */
#include "framework/periphery/gpx/QxGPXSettings.h"

#include "framework/periphery/gpx/GpxStoreTarget.h"

namespace Modules::Gpx {

bool QxGPXSettings::IsGpxEnabled() const {
    return isGpxEnabled && GpxStoreTarget::Current() == Atrium::AndroidTarget::MainStore;
}

std::string QxGPXSettings::AppId() const {
    return appId;
}

std::string QxGPXSettings::WebClientId() const {
    return webClientId;
}

}  // namespace Modules::Gpx
