/*
 * Builds the mediation service's ad modules from its settings and starts their first loads. Each
 * module made is held twice, by a typed pointer for direct calls and in modules_ for callers that
 * treat all ad types alike. The set is fixed in the constructor, so later code only has to test
 * the typed pointers for null.
 */
#include "services/ads_analytics/MediationAdvertisingServiceImplementor.h"

#include <utility>

#include "engine/Debug.h"
#include "kits/mediation/MediationSdk.h"
#include "services/ads_analytics/MediationBannerModuleImplementor.h"
#include "services/ads_analytics/MediationInterstitialModuleImplementor.h"
#include "services/ads_analytics/MediationRewardedAdModuleImplementor.h"
#include "services/ads_analytics/MediationUtils.h"
#include "services/ads_analytics/PreBidSettings.h"
#include "services/ads_analytics/QxMediationSettings.h"

namespace Modules::Advertising {

namespace {

// Asks whether the asset exists before fetching it, so that a missing one reaches the main
// constructor as null and is handled there.
std::shared_ptr<const QxMediationSettings> StoredSettings() {
    if (!QxMediationSettings::DoesInstanceExist()) return nullptr;
    return QxMediationSettings::Instance();
}

}  // namespace

MediationAdvertisingServiceImplementor::MediationAdvertisingServiceImplementor()
    : MediationAdvertisingServiceImplementor(StoredSettings(), PreBidSettings::Instance()) {}

MediationAdvertisingServiceImplementor::MediationAdvertisingServiceImplementor(
    std::shared_ptr<const QxMediationSettings> settings, std::shared_ptr<const PreBidSettings> preBidSettings) {
    if (!settings) {
        Engine::Debug::LogError("[MediationAdvertisingServiceImplementor] Need QxMediationSettings to init Mediation");
        // Leaves the module list empty and the typed pointers null, and the kit utilities are not
        // initialized.
        return;
    }
    MediationUtils::Initialize();
    // Both the switch and the id are needed: an enabled banner with an empty id makes no module.
    // The same rule holds for the two below.
    if (settings->IsBannerEnabled && !settings->BannerId.empty()) {
        banner_ = std::make_shared<MediationBannerModuleImplementor>(this, settings, preBidSettings);
        modules_.push_back(banner_);
    }
    if (settings->IsInterstitialEnabled && !settings->InterstitialId.empty()) {
        interstitial_ = std::make_shared<MediationInterstitialModuleImplementor>(this, settings, preBidSettings);
        modules_.push_back(interstitial_);
    }
    if (settings->IsRewardedEnabled && !settings->RewardedId.empty()) {
        rewarded_ = std::make_shared<MediationRewardedAdModuleImplementor>(this, settings, preBidSettings);
        modules_.push_back(rewarded_);
    }
}

MediationAdvertisingServiceImplementor::~MediationAdvertisingServiceImplementor() = default;

void MediationAdvertisingServiceImplementor::SetUserConsent(bool consent) {
    Kits::Mediation::MediationSdk::SetHasUserConsent(consent);
}

void MediationAdvertisingServiceImplementor::Initialize() {
    if (interstitial_) interstitial_->LoadInterstitial();
    if (rewarded_) rewarded_->LoadRewardedAd();
    if (banner_) banner_->LoadBanner();
    // Raised as soon as the loads have been requested, without waiting for an ad, so Success says
    // nothing about whether one is available.
    OnServiceInitialized().Raise(this, General::ServicesInitialization::InitializationStatus::Success);
}

}  // namespace Modules::Advertising
