/*
 * Shows one cross-promotion interstitial at a time and keeps a daily count in the preferences.
 * ShowInterstitial stores the callback, looks for an entry with an available ad, raises the count
 * and then starts the ad; the show event stamps the start of the day. The availability check first
 * clears a day that has run out, so the count is current before it is raised.
 */
#include "services/ads_analytics/CrossPromoController.h"

#include <cstdint>
#include <utility>

#include "framework/core/prefs/CustomPrefs.h"
#include "runtime/Clock.h"
#include "runtime/DateTime.h"

namespace Modules::Advertising {
namespace {

using General::HelperClasses::CustomPrefs;

constexpr int kNoFirstShow = -1;
constexpr std::int64_t kDaySeconds = 86400;

std::int64_t UnixNow() {
    static const System::DateTime epoch(1970, 1, 1, 0, 0, 0, System::DateTimeKind::Utc);
    return (System::Clock::UtcNow().Ticks() - epoch.Ticks()) / System::TimeSpan::TicksPerSecond;
}

void SetIntIfChanged(const char* key, int value, int defaultValue) {
    // A missing key reads as the default, so a count that was never stored is not written as 0.
    if (CustomPrefs::GetInt(key, defaultValue) != value) CustomPrefs::SetInt(key, value);
}

}  // namespace

bool CrossPromoController::IsInterstitialAvailable(const std::string&, ServiceInfoPtr& serviceInfo) {
    UpdateInterstitialDailyData();
    // A local keeps whatever the search leaves behind on failure away from the caller.
    ServiceInfoPtr last;
    const bool found = SearchInOrder(
        last, [](const ServiceInfo& entry) { return entry.controlledElement->IsInterstitialAvailable(); });
    if (found) serviceInfo = last;
    return found;
}

bool CrossPromoController::IsInterstitialAvailable(const std::string& placement) {
    ServiceInfoPtr ignored;
    return IsInterstitialAvailable(placement, ignored);
}

void CrossPromoController::ShowInterstitial(const std::string& placement, ResultCallback callback) {
    // Answered before the members are touched, so a refused request does not overwrite the
    // placement and callback of the interstitial being shown.
    if (isShowing || advertisingServiceInfos.empty()) {
        Answer(callback, Result::NotAvailable);
        return;
    }
    advertisingPlacement = placement;
    advertisingHideCallback = std::move(callback);
    ServiceInfoPtr entry;
    if (!IsInterstitialAvailable(placement, entry)) {
        AnswerStoredCallback(Result::NotAvailable);
        return;
    }
    // Raised before the ad starts, because the show event looks for a count of 1 to recognise the
    // day's first interstitial.
    CustomPrefs::SetInt(InterstitialTimesShownKey, InterstitialTimesShown() + 1);
    isShowing = true;
    entry->controlledElement->ShowInterstitial();
}

void CrossPromoController::UpdateInterstitialDailyData() {
    const int firstShown = CustomPrefs::GetInt(InterstitialFirstShownKey, kNoFirstShow);
    // With a first show at 1000000, the day still runs at 1086400 and is cleared from 1086401 on.
    if (firstShown == kNoFirstShow || UnixNow() - firstShown <= kDaySeconds) return;
    SetIntIfChanged(InterstitialTimesShownKey, 0, 0);
    CustomPrefs::SetInt(InterstitialFirstShownKey, kNoFirstShow);
}

int CrossPromoController::InterstitialTimesShown() const {
    return CustomPrefs::GetInt(InterstitialTimesShownKey, 0);
}

void CrossPromoController::AdvertisingService_OnAdShow(Service* service, AdModule module, Result result,
                                                       int delay, const std::string& errorDescription,
                                                       const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, errorDescription,
                                                       adIdentifier);
    // The day's first show starts the day.
    if (InterstitialTimesShown() == 1 &&
        CustomPrefs::GetInt(InterstitialFirstShownKey, kNoFirstShow) == kNoFirstShow) {
        // A second show finds a count of 2 and keeps the stored start time.
        CustomPrefs::SetInt(InterstitialFirstShownKey, static_cast<int>(UnixNow()));
    }
}

}  // namespace Modules::Advertising
