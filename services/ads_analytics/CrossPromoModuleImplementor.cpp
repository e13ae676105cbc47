/*
 * Fixes the module sent with a cross-promotion network's events to Interstitial; the inherited
 * raisers read it through the virtual AdModule().
 */
#include "services/ads_analytics/CrossPromoModuleImplementor.h"

namespace Modules::Advertising {

CrossPromoModuleImplementor::CrossPromoModuleImplementor(Service advertisingService)
    : EventAdsImplementor(advertisingService) {}

General::Abstraction::AdModule CrossPromoModuleImplementor::AdModule() const {
    return General::Abstraction::AdModule::Interstitial;
}

}  // namespace Modules::Advertising
