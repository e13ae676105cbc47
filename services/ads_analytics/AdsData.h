#pragma once

#include <memory>

#include "engine/resources/SettingsRecord.h"

// The game's interstitial and banner rules, a settings asset at "AsdBalance/AdsData"; a record
// made in code has the values below. Read through AdvertisingAbTestData at each availability
// check; main thread.
struct AdsData {
    static constexpr const char* kResourcePath = "AsdBalance/AdsData";

    int minLevelForInterstitialShowing = 3;
    int minLevelForBannerShowing = 3;
    int delayBetweenInterstitials = 30;  // seconds
    bool isNeedShowInterstitialAfterResult = false;
    bool isNeedShowInterstitialBeforeResult = true;
    bool isNeedShowInterstitialAfterBackground = false;
    bool isNeedShowInactivityInterstitial = false;
    float delayBetweenInactivityInterstitials = 40.0f;  // seconds
    bool isNeedShowSettingsOpenInterstitials = false;
    bool isNeedShowSettingsCloseInterstitials = false;
    bool isNeedShowGalleryOpenInterstitials = false;
    bool isNeedShowGalleryCloseInterstitials = false;
    bool isNeedShowInGameRestartInterstitial = false;
    bool isNeedShow9ChestInterstitial = false;
    bool isNeedShowInterstitialAfterSegment = true;

    // The asset, loaded on first use and kept for the run.
    static std::shared_ptr<AdsData> Instance();
    // The asset from the resource store; when it is missing or cannot be read, a record with the
    // code defaults, with a warning in the engine log. Never null.
    static std::shared_ptr<AdsData> Load();

    int MinLevelForInterstitialShowing() const { return minLevelForInterstitialShowing; }
    int MinLevelForBannerShowing() const { return minLevelForBannerShowing; }
    int DelayBetweenInterstitials() const { return delayBetweenInterstitials; }
    bool IsNeedShowInterstitialAfterResult() const { return isNeedShowInterstitialAfterResult; }
    bool IsNeedShowInterstitialBeforeResult() const { return isNeedShowInterstitialBeforeResult; }
    bool IsNeedShowInterstitialAfterBackground() const { return isNeedShowInterstitialAfterBackground; }
    bool IsNeedShowInactivityInterstitial() const { return isNeedShowInactivityInterstitial; }
    float DelayBetweenInactivityInterstitials() const { return delayBetweenInactivityInterstitials; }
    bool IsNeedShowSettingsOpenInterstitials() const { return isNeedShowSettingsOpenInterstitials; }
    bool IsNeedShowSettingsCloseInterstitials() const { return isNeedShowSettingsCloseInterstitials; }
    bool IsNeedShowGalleryOpenInterstitials() const { return isNeedShowGalleryOpenInterstitials; }
    bool IsNeedShowGalleryCloseInterstitials() const { return isNeedShowGalleryCloseInterstitials; }
    bool IsNeedShowInGameRestartInterstitial() const { return isNeedShowInGameRestartInterstitial; }
    bool IsNeedShow9ChestInterstitial() const { return isNeedShow9ChestInterstitial; }
    bool IsNeedShowInterstitialAfterSegment() const { return isNeedShowInterstitialAfterSegment; }
};
CREAMLINE_SETTINGS_RECORD(AdsData, minLevelForInterstitialShowing, minLevelForBannerShowing,
                          delayBetweenInterstitials, isNeedShowInterstitialAfterResult,
                          isNeedShowInterstitialBeforeResult, isNeedShowInterstitialAfterBackground,
                          isNeedShowInactivityInterstitial, delayBetweenInactivityInterstitials,
                          isNeedShowSettingsOpenInterstitials, isNeedShowSettingsCloseInterstitials,
                          isNeedShowGalleryOpenInterstitials, isNeedShowGalleryCloseInterstitials,
                          isNeedShowInGameRestartInterstitial, isNeedShow9ChestInterstitial,
                          isNeedShowInterstitialAfterSegment)
