/*
 * Passes the service to the event base and names the module kind; neither availability nor showing
 * is defined here.
 */
#include "services/ads_analytics/RewardedVideoModuleImplementor.h"

namespace Modules::Advertising {

RewardedVideoModuleImplementor::RewardedVideoModuleImplementor(Service advertisingService)
    : EventAdsImplementor(advertisingService) {}

General::Abstraction::AdModule RewardedVideoModuleImplementor::AdModule() const {
    return General::Abstraction::AdModule::RewardedVideo;
}

}  // namespace Modules::Advertising
