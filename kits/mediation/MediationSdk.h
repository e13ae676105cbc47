#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "kits/mediation/AdInfo.h"

namespace Kits::Mediation {

enum class AdFormat { Banner, Interstitial, Rewarded };

// The ad-mediation kit stand-in: it starts with an SDK key, then loads and shows banners,
// interstitials and rewarded ads by ad-unit id and raises their events. Deterministic: by
// default the SDK starts a second after InitializeSdk, an ad loads a second after its request, a
// shown ad is displayed and paid at once, plays for a set time, grants its reward (rewarded ads)
// and closes; Simulator scripts failures, delays, clicks, early closes and revenue. Loads before
// the SDK has started fail. Every call and every event is a line of the outbox "mediation" (the
// SDK key masked to its last four characters).
//
// Main thread only; events are raised on the main thread, timed on the engine's unscaled clock.
class MediationSdk {
public:
    static void SetVerboseLogging(bool enabled);
    static void SetSdkKey(const std::string& sdkKey);
    // OnSdkInitialized follows once; without an SDK key the start never comes.
    static void InitializeSdk();
    static bool IsInitialized();
    static void SetIsAgeRestrictedUser(bool restricted);
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    // Of the configuration the started kit received ("" before the start).
    static std::string CountryCode();
    static std::string SharedUserSegmentName();
    static bool IsTablet();

    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color colour);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    static void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                             nlohmann::ordered_json value);

    static void LoadInterstitial(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement);
    static void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                   nlohmann::ordered_json value);

    static void LoadRewardedAd(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement);
    static void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                 nlohmann::ordered_json value);

    static void ShowMediationDebugger();

    static System::Event<>& OnSdkInitialized();
    static AdEvents& Events(AdFormat format);
};

const char* ToString(AdFormat format);

}  // namespace Kits::Mediation
