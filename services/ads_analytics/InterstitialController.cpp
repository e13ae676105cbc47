/*
 * Supplies the interstitial-specific parts of the shared advertising controller: the test for a
 * loaded ad and the call that shows it. Searching the services, tracking the show and reporting
 * are left to the base class.
 */
#include "services/ads_analytics/InterstitialController.h"

#include <utility>

namespace Modules::Advertising {
namespace {

// Used for both the availability query and the show request, so the two judge a service by the
// same test. The entry's controlledElement must not be null.
bool HasInterstitial(const InterstitialController::ServiceInfo& entry) {
    return entry.controlledElement->IsInterstitialAvailable();
}

}  // namespace

bool InterstitialController::IsInterstitialAvailable(ServiceInfoPtr& serviceInfo) const {
    return SearchInOrder(serviceInfo, HasInterstitial);
}

bool InterstitialController::IsInterstitialAvailable() const {
    // The search needs somewhere to write the entry it asked; this overload discards it.
    ServiceInfoPtr ignored;
    return IsInterstitialAvailable(ignored);
}

void InterstitialController::ShowInterstitial(const std::string& placement, ResultCallback callback) {
    ShowFullScreen(placement, std::move(callback), HasInterstitial,
                   [](InterstitialModuleImplementor& implementor, const std::string& shownPlacement) {
                       // Runs on the implementor handed in by the base and captures nothing from
                       // this call.
                       implementor.ShowInterstitial(shownPlacement);
                   });
}

void InterstitialController::HideInterstitial(ResultCallback callback) {
    RefuseHide(callback, "HideInterstitial method for IInterstitial not implemented");
}

void InterstitialController::SendAdAvailabilityCheck(const std::string& placement, bool available,
                                                     const ServiceInfo* serviceInfo,
                                                     const std::string& errorDescription) {
    ReportAvailability(serviceInfo, placement, available, errorDescription);
}

}  // namespace Modules::Advertising
