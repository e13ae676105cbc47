/*
 * Runs one banner ad unit of the mediation kit and turns the kit's events into the module's own.
 * LoadBanner requests a bid, and the answer creates the banner; the kit then reports through
 * OnLoaded or OnLoadFailed, and a failure schedules LoadBanner again. times_ holds the request
 * time and the retry state across these steps, and life_ accompanies the delayed callbacks. The
 * kit's banner events are not tied to one unit, so each handler first compares the ad unit id.
 */
#include "services/ads_analytics/MediationBannerModuleImplementor.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/math/Color.h"
#include "framework/core/scheduler/Scheduler.h"
#include "kits/mediation/MediationSdk.h"
#include "kits/prebid/BidRequest.h"
#include "services/ads_analytics/MediationErrorText.h"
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
using Self = MediationBannerModuleImplementor;

namespace {

const char* TrueOrFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

MediationBannerModuleImplementor::MediationBannerModuleImplementor(Service service,
                                                                   std::shared_ptr<const QxMediationSettings> settings,
                                                                   std::shared_ptr<const PreBidSettings> preBidSettings)
    : BannerModuleImplementor(service), settings_(std::move(settings)), preBidSettings_(std::move(preBidSettings)) {
    Subscribe(true);
}

MediationBannerModuleImplementor::~MediationBannerModuleImplementor() { Subscribe(false); }

// Adds or removes the same four handlers, so construction and destruction stay matched. A handler
// added here for a further event is removed by the same line; otherwise the kit would keep a
// delegate to a destroyed module.
void MediationBannerModuleImplementor::Subscribe(bool on) {
    Kits::Mediation::AdEvents& events = MediationSdk::Events(AdFormat::Banner);
    // The result of Remove is cast to void because both branches of the conditional must have the
    // same type.
    auto apply = [on](auto& event, auto handler) { on ? event.Add(handler) : (void)event.Remove(handler); };
    using InfoHandler = System::Delegate<void(std::string, AdInfo)>;
    apply(events.OnAdLoaded, InfoHandler::Bind<&Self::OnLoaded>(this));
    apply(events.OnAdLoadFailed, System::Delegate<void(std::string, ErrorInfo)>::Bind<&Self::OnLoadFailed>(this));
    apply(events.OnAdClicked, InfoHandler::Bind<&Self::OnClicked>(this));
    apply(events.OnAdRevenuePaid, InfoHandler::Bind<&Self::OnRevenuePaid>(this));
}

std::string MediationBannerModuleImplementor::BannerId() const { return settings_ ? settings_->BannerId : std::string(); }

Kits::Mediation::BannerPosition MediationBannerModuleImplementor::BannerPosition() const {
    return settings_ ? settings_->BannerPosition : Kits::Mediation::BannerPosition::BottomCenter;
}

// Without settings the size falls back to 728 wide on a tablet and 320 on a phone; BannerHeight
// pairs these with 90 and 50.
int MediationBannerModuleImplementor::BannerWidth() const {
    const bool tablet = MediationSdk::IsTablet();
    if (!settings_) return tablet ? 728 : 320;
    return tablet ? settings_->TabletBannerWidth : settings_->PhoneBannerWidth;
}

int MediationBannerModuleImplementor::BannerHeight() const {
    const bool tablet = MediationSdk::IsTablet();
    if (!settings_) return tablet ? 90 : 50;
    return tablet ? settings_->TabletBannerHeight : settings_->PhoneBannerHeight;
}

void MediationBannerModuleImplementor::LoadBanner() {
    // Cleared before the request, so the banner counts as unavailable until OnLoaded reports this
    // unit.
    isBannerAvailable_ = false;
    const std::string id = BannerId();
    Engine::Debug::Log("[MediationBannerModuleImplementor - LoadBanner] " + id);
    times_.requestDate = System::DateTime::Now();
    MediationSdk::SetBannerExtraParameter(id, "adaptive_banner", TrueOrFalse(settings_ && settings_->EnableAdaptiveBanners));
    MediationSdk::SetBannerExtraParameter(id, "force_banner", TrueOrFalse(settings_ && settings_->ForceBanners));
    // The default is reversed here: without settings this parameter is "true", while the two above
    // are "false".
    MediationSdk::SetBannerExtraParameter(id, "should_stop_auto_refresh_on_ad_expand",
                                          TrueOrFalse(!settings_ || settings_->ShouldStopAutoRefreshOnAdExpand));
    // Ends the earlier request's fetch before its pointer is overwritten, since a retry can arrive
    // while that request is still held.
    if (bannerAdRequest_) bannerAdRequest_->DestroyFetch();
    bannerAdRequest_ = Kits::PreBid::BidRequest::Banner(BannerWidth(), BannerHeight(),
                                                        preBidSettings_ ? preBidSettings_->BannerSlotId : "");
    RequestBidThenLoad(bannerAdRequest_, life_,
                       [id, position = BannerPosition()](const char* key, nlohmann::ordered_json value) {
                           // The bid is attached before CreateBanner, because creating the banner
                           // is what makes the kit load it.
                           MediationSdk::SetBannerLocalExtraParameter(id, key, std::move(value));
                           MediationSdk::CreateBanner(id, position);
                           MediationSdk::SetBannerBackgroundColor(id, Engine::Color::white);
                       });
}

// The placement name is not used. Show and then started are raised right after the kit call, both
// as Success, without waiting for a kit event or checking isBannerAvailable_.
void MediationBannerModuleImplementor::ShowBanner(const std::string&) {
    const std::string id = BannerId();
    MediationSdk::ShowBanner(id);
    Invoke_OnAdShow(Result::Success, ShowDelay(), "", id);
    Invoke_OnAdStarted(Result::Success, ShowDelay(), "", id, General::Abstraction::ObjectMap());
}

void MediationBannerModuleImplementor::HideBanner() {
    const std::string id = BannerId();
    MediationSdk::HideBanner(id);
    // A hide is reported as "watched" even if the banner was clicked; clicks are reported
    // separately by OnClicked.
    Invoke_OnAdHide(Result::Success, "", id, "banner", "watched", General::Abstraction::ObjectMap());
}

void MediationBannerModuleImplementor::OnLoaded(std::string adUnitId, AdInfo) {
    if (adUnitId != BannerId()) return;
    // Set before the respond event, so a listener that asks for availability already sees true.
    isBannerAvailable_ = true;
    times_.SucceededLoad();
    Invoke_OnAdRespond(ResponseDelay(), Result::Success, "", adUnitId);
}

void MediationBannerModuleImplementor::OnLoadFailed(std::string adUnitId, ErrorInfo error) {
    if (adUnitId != BannerId()) return;
    // Records the failure and returns the wait before the next try; on the header's scale the
    // first failure waits 2 seconds, the second 4.
    const float wait = times_.FailedLoad();
    // The lambda holds a raw this, so life_ goes with it to tie the retry to the module's
    // lifetime. The retry is scheduled before listeners hear of the error.
    General::Scheduler::Instance().CallMethodWithDelay(this, life_, System::Action<>([this] { LoadBanner(); }), wait,
                                                       true);
    Invoke_OnAdRespond(ResponseDelay(), Result::Error, MediationErrorText(error), adUnitId);
}

void MediationBannerModuleImplementor::OnClicked(std::string adUnitId, AdInfo) {
    if (adUnitId != BannerId()) return;
    Invoke_OnAdClick(adUnitId);
}

void MediationBannerModuleImplementor::OnRevenuePaid(std::string adUnitId, AdInfo info) {
    if (adUnitId != BannerId()) return;
    // info is read by several arguments whose evaluation order is not fixed, so it must not be
    // moved into one of them.
    Invoke_OnImpressionDataReceive(MediationUtils::GetRevenueInfo(AdModule(), info), info.networkName, adUnitId,
                                   info.revenue);
}

}  // namespace Modules::Advertising
