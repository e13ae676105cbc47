/*
 * Passes the service to the event-raising base and fixes the module type as Interstitial for the
 * network modules derived from it.
 */
#include "services/ads_analytics/InterstitialModuleImplementor.h"

namespace Modules::Advertising {

InterstitialModuleImplementor::InterstitialModuleImplementor(Service advertisingService)
    : EventAdsImplementor(advertisingService) {}

General::Abstraction::AdModule InterstitialModuleImplementor::AdModule() const {
    return General::Abstraction::AdModule::Interstitial;
}

}  // namespace Modules::Advertising
