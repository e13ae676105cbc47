/*
 * Starts the pre-bidding kit with the stored settings and passes the player's consent on to it.
 * The settings are looked up once, in the constructor, and Initialize uses what was found then.
 * Both consent methods end in the same static call, which needs no instance.
 */
#include "services/ads_analytics/PreBidServiceImplementor.h"

#include <utility>

#include "engine/Debug.h"
#include "framework/core/singletons/BuildInfo.h"
#include "kits/prebid/PreBid.h"
#include "services/ads_analytics/PreBidSettings.h"

namespace Modules::Advertising {

namespace {

std::shared_ptr<const PreBidSettings> StoredSettings() {
    // The existence test gives the constructor a null to report when there is no asset.
    if (!PreBidSettings::DoesInstanceExist()) return nullptr;
    return PreBidSettings::Instance();
}

}  // namespace

PreBidServiceImplementor::PreBidServiceImplementor() : PreBidServiceImplementor(StoredSettings()) {}

PreBidServiceImplementor::PreBidServiceImplementor(std::shared_ptr<const PreBidSettings> settings)
    : settings_(std::move(settings)) {
    if (!settings_) Engine::Debug::LogError("[PreBidServiceImplementor] Need PreBidSettings to init PreBid");
}

void PreBidServiceImplementor::SetKitConsent(bool consent) {
    Kits::PreBid::PreBid::SetConsentStatus(consent ? Kits::PreBid::ConsentStatus::ExplicitYes
                                                   : Kits::PreBid::ConsentStatus::ExplicitNo);
}

void PreBidServiceImplementor::SetUserConsent(bool consent) { SetKitConsent(consent); }

void PreBidServiceImplementor::Initialize() {
    Kits::PreBid::PreBid::Initialize(settings_ ? settings_->AppId : std::string());
    if (General::BuildInfo::IsDebugBuild()) {
        Kits::PreBid::PreBid::EnableTestMode(true);
        Kits::PreBid::PreBid::EnableLogging(true);
    }
    Kits::PreBid::PreBid::SetMediationNetwork(kMediationNetwork);
    // Raised inside Initialize, so a subscriber has to be added before the call to hear it.
    // Success is reported with or without settings.
    if (!onServiceInitialized_.Empty()) onServiceInitialized_.Raise(this, Status::Success);
}

}  // namespace Modules::Advertising
