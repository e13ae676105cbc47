/*
 * Runs the rewarded ad unit through the same load, show and reload cycle as the interstitial
 * module, with a reward flag added. ShowVideo clears isWatched_ and clicked_, the reward and click
 * events set them during the show, and OnHidden turns them into a single result. LoadRewardedAd
 * has to be called once from outside to begin; closes, display failures and timed retries then
 * keep the cycle going. Events of other ad units are dropped at the top of each handler.
 */
#include "services/ads_analytics/MediationRewardedAdModuleImplementor.h"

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
using Self = MediationRewardedAdModuleImplementor;

MediationRewardedAdModuleImplementor::MediationRewardedAdModuleImplementor(
    Service service, std::shared_ptr<const QxMediationSettings> settings,
    std::shared_ptr<const PreBidSettings> preBidSettings)
    : RewardedVideoModuleImplementor(service), settings_(std::move(settings)), preBidSettings_(std::move(preBidSettings)) {
    Subscribe(true);
}

// Takes this raw pointer out of the kit's events, the reward event included, before the object
// goes away.
MediationRewardedAdModuleImplementor::~MediationRewardedAdModuleImplementor() { Subscribe(false); }

void MediationRewardedAdModuleImplementor::Subscribe(bool on) {
    BindFullscreenAdEvents(MediationSdk::Events(AdFormat::Rewarded), this, on);
    using InfoHandler = System::Delegate<void(std::string, AdInfo)>;
    Kits::Mediation::AdEvents& events = MediationSdk::Events(AdFormat::Rewarded);
    // The shared binder does not cover the reward event, so it is added and removed here under the
    // same `on`. Remove is given a delegate of the same method and object as Add. The cast to void
    // gives both branches of the conditional the same type.
    on ? events.OnAdReceivedReward.Add(InfoHandler::Bind<&Self::OnReceivedReward>(this))
       : (void)events.OnAdReceivedReward.Remove(InfoHandler::Bind<&Self::OnReceivedReward>(this));
}

std::string MediationRewardedAdModuleImplementor::RewardedId() const {
    return settings_ ? settings_->RewardedId : std::string();
}

void MediationRewardedAdModuleImplementor::LoadRewardedAd() {
    // Stays false through the bid, the load and any retries, until OnLoaded sets it again.
    isVideoAvailable_ = false;
    times_.requestDate = System::DateTime::Now();
    const std::string id = RewardedId();
    if (isFirstLoad_) {
        isFirstLoad_ = false;
        // Without pre-bid settings the request is still made, with a size of 320 by 480 and an
        // empty slot, because the first load depends on its answer.
        auto request = preBidSettings_ ? Kits::PreBid::BidRequest::Video(preBidSettings_->RewardedVideoWidth,
                                                                         preBidSettings_->RewardedVideoHeight,
                                                                         preBidSettings_->RewardedVideoSlotId)
                                       : Kits::PreBid::BidRequest::Video(320, 480, "");
        // On the first load only this callback asks the kit for the ad, so loading waits until the
        // bid kit answers with a bid or an error. Later loads skip the bid.
        RequestBidThenLoad(request, life_, [id](const char* key, nlohmann::ordered_json value) {
            MediationSdk::SetRewardedAdLocalExtraParameter(id, key, std::move(value));
            MediationSdk::LoadRewardedAd(id);
        });
    } else {
        MediationSdk::LoadRewardedAd(id);
    }
    // Raised without waiting for the bid, so on the first load listeners can hear of the request
    // before the kit is asked for the ad.
    Invoke_OnAdRequested(id);
}

void MediationRewardedAdModuleImplementor::ShowVideo(const std::string& placementName) {
    Engine::Debug::Log("[MediationRewardedAdModuleImplementor - ShowVideo] " + RewardedId());
    // Both flags are cleared before the kit is called, so that a reward or click event raised by
    // this show is not wiped afterwards.
    isWatched_ = false;
    clicked_ = false;
    MediationSdk::ShowRewardedAd(RewardedId(), placementName);
    Invoke_OnAdStarted(Result::Success, ShowDelay(), "", placementName, adDataDictionary_);
}

void MediationRewardedAdModuleImplementor::OnLoaded(std::string adUnitId, AdInfo info) {
    if (adUnitId != RewardedId()) return;
    isVideoAvailable_ = true;
    // Also sets the retry count back to 0, so the next failure waits 2 seconds again, however long
    // the earlier waits had become.
    times_.SucceededLoad();
    adDataDictionary_ = MediationUtils::ExtractInfo(info);
    EventDataContainer::Data = adDataDictionary_;
    Invoke_OnAdRespond(ResponseDelay(), Result::Success, "", adUnitId);
}

void MediationRewardedAdModuleImplementor::OnLoadFailed(std::string adUnitId, ErrorInfo error) {
    if (adUnitId != RewardedId()) return;
    // Counts this failure before giving the wait, so a third failure in a row returns 8 seconds.
    // The retry runs later, so ResponseDelay below still measures from the request that failed.
    const float wait = times_.FailedLoad();
    General::Scheduler::Instance().CallMethodWithDelay(this, life_, System::Action<>([this] { LoadRewardedAd(); }),
                                                       wait, true);
    Invoke_OnAdRespond(ResponseDelay(), Result::Error, MediationErrorText(error), adUnitId);
    Engine::Debug::Log("EXAMPLE 2 " + error.message + " " + error.adLoadFailureInfo);
}

void MediationRewardedAdModuleImplementor::OnDisplayed(std::string adUnitId, AdInfo) {
    if (adUnitId != RewardedId()) return;
    Invoke_OnAdShow(Result::Success, ShowDelay(), "", adUnitId);
}

void MediationRewardedAdModuleImplementor::OnDisplayFailed(std::string adUnitId, ErrorInfo error, AdInfo) {
    if (adUnitId != RewardedId()) return;
    // Starts the next load before reporting the failure. responseDate is left as it was, so
    // ShowDelay still counts from the last response.
    LoadRewardedAd();
    Invoke_OnAdShow(Result::Error, ShowDelay(), MediationErrorText(error), adUnitId);
}

void MediationRewardedAdModuleImplementor::OnClicked(std::string adUnitId, AdInfo) {
    if (adUnitId != RewardedId()) return;
    clicked_ = true;
    Invoke_OnAdClick(adUnitId);
}

void MediationRewardedAdModuleImplementor::OnReceivedReward(std::string adUnitId, AdInfo) {
    if (adUnitId != RewardedId()) return;
    // The video may still be on screen: the hide waits for the close.
    isWatched_ = true;
}

void MediationRewardedAdModuleImplementor::OnHidden(std::string adUnitId, AdInfo info) {
    if (adUnitId != RewardedId()) return;
    // Read and cleared in one step, ahead of the reload and the listeners, so a reward counts for
    // one close only: a second close without a new reward gives Skip.
    const bool watched = std::exchange(isWatched_, false);
    LoadRewardedAd();
    // Reward and click give Success with "clicked", and a reward alone gives Success with
    // "watched". A click without a reward still ends as Skip with "canceled", so clicked_ matters
    // only after a reward.
    if (watched)
        Invoke_OnAdHide(Result::Success, "", adUnitId, info.placement, clicked_ ? "clicked" : "watched",
                        MediationUtils::ExtractInfo(info));
    else
        Invoke_OnAdHide(Result::Skip, "", adUnitId, info.placement, "canceled", MediationUtils::ExtractInfo(info));
}

void MediationRewardedAdModuleImplementor::OnRevenuePaid(std::string adUnitId, AdInfo info) {
    if (adUnitId != RewardedId()) return;
    Engine::Debug::Log("---> Rewarded1 revenue " + System::Number::ToString(info.revenue));
    Invoke_OnImpressionDataReceive(MediationUtils::GetRevenueInfo(AdModule(), info), info.networkName, adUnitId,
                                   info.revenue);
}

}  // namespace Modules::Advertising
