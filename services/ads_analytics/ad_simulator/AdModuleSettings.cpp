/*
 * Resolves the simulated banner's dpi; the plain cast works because DeviceDPI's enumerators carry
 * the dpi as their numeric value.
 */
#include "services/ads_analytics/ad_simulator/AdModuleSettings.h"

namespace Modules::Advertising {

int CustomBannerSettings::CurrentDeviceDPI() const {
    if (currentDeviceDPI == DeviceDPI::None || currentDeviceDPI == DeviceDPI::Custom)
        return customDeviceDPI != 0 ? customDeviceDPI : static_cast<int>(DeviceDPI::PhoneD463);
    return static_cast<int>(currentDeviceDPI);
}

}  // namespace Modules::Advertising
