#pragma once

#include <string>
#include <vector>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/singletons/AssetSingleton.h"
#include "kits/mediation/AdInfo.h"

namespace Modules::Advertising {

// The ad-mediation kit's settings asset "QxMediationSettings": the SDK key, the ad units and
// whether each module is on, the banner's place, sizes and extras, the policy addresses, and
// the consent receivers. Read by the mediation adapter and the privacy manager. Main thread only.
class QxMediationSettings : public General::AssetSingleton<QxMediationSettings> {
public:
    static const std::vector<std::string> DefaultAdapters;

    std::vector<std::string> ConsentApiClassesNames = DefaultConsentApiClassesNames();
    std::string SdkKey;
    bool IsDebuggerEnabled = false;
    bool IsBannerEnabled = true;
    std::string BannerId;
    bool IsInterstitialEnabled = true;
    std::string InterstitialId;
    bool IsRewardedEnabled = true;
    std::string RewardedId;
    Kits::Mediation::BannerPosition BannerPosition = Kits::Mediation::BannerPosition::BottomCenter;
    int PhoneBannerWidth = 320;
    int PhoneBannerHeight = 50;
    int TabletBannerWidth = 728;
    int TabletBannerHeight = 90;
    bool EnableAdaptiveBanners = false;
    bool ForceBanners = false;
    bool ShouldStopAutoRefreshOnAdExpand = true;
    std::string PrivacyUrl = "https://creamline.example/policy#privacy";
    std::string TermsUrl = "https://creamline.example/policy#terms";
    std::vector<std::string> EnabledAdapters = DefaultAdapters;
    // Names of the receivers the privacy manager gives the consent value to.
    std::vector<std::string> consentApiClassesNamesIncludingAssemblies;

private:
    static std::vector<std::string> DefaultConsentApiClassesNames();
};

CREAMLINE_SETTINGS_RECORD(QxMediationSettings, ConsentApiClassesNames, SdkKey, IsDebuggerEnabled, IsBannerEnabled,
                          BannerId, IsInterstitialEnabled, InterstitialId, IsRewardedEnabled, RewardedId,
                          BannerPosition, PhoneBannerWidth, PhoneBannerHeight, TabletBannerWidth,
                          TabletBannerHeight, EnableAdaptiveBanners, ForceBanners, ShouldStopAutoRefreshOnAdExpand,
                          PrivacyUrl, TermsUrl, EnabledAdapters, consentApiClassesNamesIncludingAssemblies)

}  // namespace Modules::Advertising
