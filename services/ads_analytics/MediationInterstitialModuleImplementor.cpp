/*
 * Keeps one interstitial ad unit cycling through load, show and reload, and turns the kit's events
 * into the Invoke_ notifications. The constructor only subscribes, so the cycle begins with an
 * outside call to LoadInterstitial; after that a close, a display failure or a timed retry starts
 * the next load. Each handler first drops events of ad units other than InterstitialId. The
 * request and response times kept in times_ feed the delays sent with the notifications.
 */
#include "services/ads_analytics/MediationInterstitialModuleImplementor.h"

#include <utility>

#include "engine/Debug.h"
#include "framework/core/scheduler/Scheduler.h"
#include "kits/mediation/MediationSdk.h"
#include "kits/prebid/BidRequest.h"
#include "runtime/Number.h"
#include "services/ads_analytics/EventDataContainer.h"
#include "services/ads_analytics/MediationErrorText.h"
#include "services/ads_analytics/MediationEventBinding.h"
#include "services/ads_analytics/MediationPreBid.h"
#include "services/ads_analytics/MediationUtils.h"
#include "services/ads_analytics/PreBidSettings.h"
#include "services/ads_analytics/QxMediationSettings.h"

namespace Modules::Advertising {

using Kits::Mediation::AdFormat;
using Kits::Mediation::AdInfo;
using Kits::Mediation::ErrorInfo;
using Kits::Mediation::MediationSdk;
using Result = General::Abstraction::AdActionResultType;
using Self = MediationInterstitialModuleImplementor;

MediationInterstitialModuleImplementor::MediationInterstitialModuleImplementor(
    Service service, std::shared_ptr<const QxMediationSettings> settings,
    std::shared_ptr<const PreBidSettings> preBidSettings)
    : InterstitialModuleImplementor(service), settings_(std::move(settings)), preBidSettings_(std::move(preBidSettings)) {
    Subscribe(true);
}

// The handlers are bound to this raw pointer, so they have to leave the kit's events before the
// module is gone.
MediationInterstitialModuleImplementor::~MediationInterstitialModuleImplementor() { Subscribe(false); }

void MediationInterstitialModuleImplementor::Subscribe(bool on) {
    BindFullscreenAdEvents(MediationSdk::Events(AdFormat::Interstitial), this, on);
}

std::string MediationInterstitialModuleImplementor::InterstitialId() const {
    return settings_ ? settings_->InterstitialId : std::string();
}

void MediationInterstitialModuleImplementor::LoadInterstitial() {
    isInterstitialAvailable_ = false;
    times_.requestDate = System::DateTime::Now();
    const std::string id = InterstitialId();
    Engine::Debug::Log("[MediationInterstitialModuleImplementor - LoadInterstitial] " + id);
    if (isFirstLoad_) {
        // Cleared before the bid is answered, so a further call goes straight to the kit even
        // while the bid is pending.
        isFirstLoad_ = false;
        auto request = Kits::PreBid::BidRequest::Interstitial(preBidSettings_ ? preBidSettings_->InterstitialSlotId : "");
        // A bid and a bid error both end up here, so a failed bid does not stop the ad from
        // loading. The lambda copies the id and does not hold `this`; life_ is passed on as a weak
        // pointer, which drops an answer that arrives after the module's destruction.
        RequestBidThenLoad(request, life_, [id](const char* key, nlohmann::ordered_json value) {
            MediationSdk::SetInterstitialLocalExtraParameter(id, key, std::move(value));
            MediationSdk::LoadInterstitial(id);
        });
    } else {
        MediationSdk::LoadInterstitial(id);
    }
    Invoke_OnAdRequested(id);
}

// Does not check availability. Success here says only that the show was asked for; the outcome
// follows in OnDisplayed or OnDisplayFailed. The data sent along is that of the last successful
// load, or an empty object before the first one.
void MediationInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    clicked_ = false;
    MediationSdk::ShowInterstitial(InterstitialId(), placementName);
    Invoke_OnAdStarted(Result::Success, ShowDelay(), "", placementName, adDataDictionary_);
}

void MediationInterstitialModuleImplementor::OnLoaded(std::string adUnitId, AdInfo info) {
    if (adUnitId != InterstitialId()) return;
    isInterstitialAvailable_ = true;
    // Moves responseDate to now, and ShowDelay counts from there. With a request at 10.0 s, a load
    // at 12.5 s and a display at 20.0 s, ResponseDelay gives 2500 here and ShowDelay gives 7500 in
    // OnDisplayed.
    times_.SucceededLoad();
    adDataDictionary_ = MediationUtils::ExtractInfo(info);
    // The rewarded module writes the same shared value, so a later load of either format replaces
    // it.
    EventDataContainer::Data = adDataDictionary_;
    Invoke_OnAdRespond(ResponseDelay(), Result::Success, "", adUnitId);
}

void MediationInterstitialModuleImplementor::OnLoadFailed(std::string adUnitId, ErrorInfo error) {
    if (adUnitId != InterstitialId()) return;
    const float wait = times_.FailedLoad();
    // The action holds a raw `this`, so life_ goes along to tie the retry to the module's
    // lifetime.
    General::Scheduler::Instance().CallMethodWithDelay(this, life_, System::Action<>([this] { LoadInterstitial(); }),
                                                       wait, true);
    Invoke_OnAdRespond(ResponseDelay(), Result::Error, MediationErrorText(error), adUnitId);
}

void MediationInterstitialModuleImplementor::OnDisplayed(std::string adUnitId, AdInfo) {
    if (adUnitId != InterstitialId()) return;
    Invoke_OnAdShow(Result::Success, ShowDelay(), "", adUnitId);
}

void MediationInterstitialModuleImplementor::OnDisplayFailed(std::string adUnitId, ErrorInfo error, AdInfo) {
    if (adUnitId != InterstitialId()) return;
    // The reload moves requestDate but not responseDate, so ShowDelay below still counts from the
    // last response. Listeners hear of the new request before they hear of this failure.
    LoadInterstitial();
    Invoke_OnAdShow(Result::Error, ShowDelay(), MediationErrorText(error), adUnitId);
}

void MediationInterstitialModuleImplementor::OnClicked(std::string adUnitId, AdInfo) {
    if (adUnitId != InterstitialId()) return;
    Invoke_OnAdClick(adUnitId);
    clicked_ = true;
}

void MediationInterstitialModuleImplementor::OnHidden(std::string adUnitId, AdInfo info) {
    if (adUnitId != InterstitialId()) return;
    LoadInterstitial();
    // An interstitial's close is reported as Skip in every case, and only the text tells a click
    // from a plain view. The reload above leaves clicked_ alone, since ShowInterstitial is what
    // clears it.
    Invoke_OnAdHide(Result::Skip, "", adUnitId, info.placement, clicked_ ? "clicked" : "watched",
                    MediationUtils::ExtractInfo(info));
}

void MediationInterstitialModuleImplementor::OnRevenuePaid(std::string adUnitId, AdInfo info) {
    if (adUnitId != InterstitialId()) return;
    Engine::Debug::Log("---> Inter1 revenue paid " + System::Number::ToString(info.revenue));
    Invoke_OnImpressionDataReceive(MediationUtils::GetRevenueInfo(AdModule(), info), info.networkName, adUnitId,
                                   info.revenue);
}

}  // namespace Modules::Advertising
