/*
 * Hands the advertising service to the event base and reports Banner as the module kind for
 * network banner modules.
 */
#include "services/ads_analytics/BannerModuleImplementor.h"

namespace Modules::Advertising {

BannerModuleImplementor::BannerModuleImplementor(Service advertisingService)
    : EventAdsImplementor(advertisingService) {}

General::Abstraction::AdModule BannerModuleImplementor::AdModule() const {
    return General::Abstraction::AdModule::Banner;
}

}  // namespace Modules::Advertising
