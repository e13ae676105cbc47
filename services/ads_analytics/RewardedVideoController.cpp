/*
 * Fits the shared advertising controller to rewarded videos. It supplies the test for a loaded
 * video and the call that shows one, and leaves the search, the callback and the reports to the
 * base.
 */
#include "services/ads_analytics/RewardedVideoController.h"

#include <utility>

namespace Modules::Advertising {
namespace {

// Reads controlledElement without a null test, so each entry searched must have one.
bool HasVideo(const RewardedVideoController::ServiceInfo& entry) {
    return entry.controlledElement->IsVideoAvailable();
}

}  // namespace

// Hands the entry back through the reference; the overload without a parameter discards it.
bool RewardedVideoController::IsRewardedVideoAvailable(ServiceInfoPtr& serviceInfo) const {
    return SearchInOrder(serviceInfo, HasVideo);
}

bool RewardedVideoController::IsRewardedVideoAvailable() const {
    ServiceInfoPtr ignored;
    return IsRewardedVideoAvailable(ignored);
}

void RewardedVideoController::ShowVideo(const std::string& placement, ResultCallback callback) {
    // Passes the same HasVideo test that the availability query uses, so both judge an entry
    // alike.
    ShowFullScreen(placement, std::move(callback), HasVideo,
                   [](RewardedVideoModuleImplementor& implementor, const std::string& shownPlacement) {
                       implementor.ShowVideo(shownPlacement);
                   });
}

void RewardedVideoController::HideRewardedVideo(ResultCallback callback) {
    RefuseHide(callback, "HideRewardedVideo method for IRewardedVideo not implemented");
}

void RewardedVideoController::SendAdAvailabilityCheck(const std::string& placement, bool available,
                                                      const ServiceInfo* serviceInfo,
                                                      const std::string& errorDescription) {
    ReportAvailability(serviceInfo, placement, available, errorDescription);
}

}  // namespace Modules::Advertising
