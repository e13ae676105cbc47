/*
 * Finds an entry with a banner, shows it at the stored placement and keeps that entry so that
 * HideBanner reaches the same module. The request's callback is parked until
 * AdvertisingService_OnAdShow answers it. isShowing is set at the request, before the network
 * confirms, so a second request in between is answered as if the banner were already up.
 */
#include "services/ads_analytics/BannerController.h"

#include <utility>

#include "framework/core/logging/CustomDebug.h"

namespace Modules::Advertising {

bool BannerController::IsBannerAvailable(const std::string& placement, ServiceInfoPtr& serviceInfo) {
    ServiceInfoPtr last;
    const bool found = SearchInOrder(last, [this, &placement](const ServiceInfo& entry) {
        const bool available = entry.controlledElement->IsBannerAvailable();
        ReportAvailability(&entry, placement, available, "");
        return available;
    });
    if (found) serviceInfo = last;
    return found;
}

bool BannerController::IsBannerAvailable(const std::string& placement) {
    ServiceInfoPtr ignored;
    return IsBannerAvailable(placement, ignored);
}

void BannerController::ShowBanner(const std::string& placement, ResultCallback callback) {
    if (!placement.empty()) advertisingPlacement = placement;
    ShowBanner(std::move(callback));
}

void BannerController::ShowBanner(ResultCallback callback) {
    ServiceInfoPtr entry;
    // With isShowing tested first, a repeated request starts no search and so sends no
    // availability reports.
    if (isShowing || advertisingServiceInfos.empty() || !IsBannerAvailable(advertisingPlacement, entry)) {
        Answer(callback, isShowing ? Result::Success : Result::NotAvailable);
        return;
    }
    // The callback, flag and active entry are set before the module is called, so a show event
    // raised from inside that call finds them; setting them afterwards would undo what an
    // immediate error cleared.
    advertisingHideCallback = std::move(callback);
    isShowing = true;
    activeBannerServiceInfo = entry;
    entry->controlledElement->ShowBanner(advertisingPlacement);
}

void BannerController::HideBanner(ResultCallback callback) {
    if (!isShowing) {
        Answer(callback, Result::Success);
        return;
    }
    isShowing = false;
    // Both fields are idle before the module's HideBanner runs, because that call raises the hide
    // event and its handlers may ask about the banner.
    ServiceInfoPtr active = std::exchange(activeBannerServiceInfo, nullptr);
    if (!active) {
        CustomDebug::LogError("No active banner showing");
        Answer(callback, Result::Error);
        return;
    }
    active->controlledElement->HideBanner();
    Answer(callback, Result::Success);
}

void BannerController::AdvertisingService_OnAdShow(Service* service, AdModule module, Result result,
                                                   int delay, const std::string& errorDescription,
                                                   const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, errorDescription,
                                                       adIdentifier);
    if (result == Result::Error) activeBannerServiceInfo = nullptr;
    AnswerStoredCallback(result);
}

}  // namespace Modules::Advertising
