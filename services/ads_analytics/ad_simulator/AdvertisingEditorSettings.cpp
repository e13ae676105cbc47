/*
 * Works out which simulator modules are switched on by testing each settings object's own module
 * type against the flags.
 */
#include "services/ads_analytics/ad_simulator/AdvertisingEditorSettings.h"

namespace Modules::Advertising {

std::vector<General::Abstraction::AdModule> AdvertisingEditorSettings::SupportedModules() const {
    // Array order fixes the result order; a new settings field is reported only once it is listed
    // here.
    const AdModuleSettings* fields[] = {&customBannerSettings, &interstitialModuleSettings, &rewardedVideoModuleSettings};
    std::vector<General::Abstraction::AdModule> modules;
    for (const AdModuleSettings* field : fields) {
        if (General::Abstraction::HasFlag(supportedModules, field->ModuleType())) modules.push_back(field->ModuleType());
    }
    return modules;
}

}  // namespace Modules::Advertising
