#pragma once

#include <memory>
#include <vector>

#include "framework/core/contracts/AbTestRvSettings.h"
#include "framework/core/contracts/IAbTestRewardSettingsData.h"
#include "services/ads_analytics/AdsData.h"
#include "services/ads_analytics/IInGameAdvertisingAbTestData.h"

// The game's one advertising AB record, handed to the advertising manager by the start-up. The
// interstitial and banner rules are read from the AdsData asset at each call, so a change of the
// asset shows at once; their setters change nothing. The availability event seconds are the one
// value kept here and changed by its setter. The rewarded show sequences of the game's five
// rewarded placements are fixed. Main thread.
class AdvertisingAbTestData : public Modules::Advertising::IInGameAdvertisingAbTestData,
                              public Modules::General::Abstraction::IAbTestRewardSettingsData {
public:
    using AbTestRvSettings = Modules::General::Abstraction::AbTestRvSettings;

    AdvertisingAbTestData();

    EventInfo advertisingAvailabilityEventInfo() const override { return advertisingAvailabilityEventInfo_; }
    void advertisingAvailabilityEventInfo(EventInfo value) override;
    int minLevelForBannerShowing() const override;
    void minLevelForBannerShowing(int) override {}
    int minLevelForInterstitialShowing() const override;
    void minLevelForInterstitialShowing(int) override {}
    float delayBetweenInterstitials() const override;
    void delayBetweenInterstitials(float) override {}
    bool isNeedShowInterstitialBeforeResult() const override;
    void isNeedShowInterstitialBeforeResult(bool) override {}
    bool isNeedShowInterstitialAfterResult() const override;
    void isNeedShowInterstitialAfterResult(bool) override {}
    bool isNeedShowInterstitialAfterBackground() const override;
    void isNeedShowInterstitialAfterBackground(bool) override {}
    bool isNeedShowInactivityInterstitial() const override;
    void isNeedShowInactivityInterstitial(bool) override {}
    float delayBetweenInactivityInterstitials() const override;
    void delayBetweenInactivityInterstitials(float) override {}
    bool isNeedShowSettingsOpenInterstitials() const override;
    void isNeedShowSettingsOpenInterstitials(bool) override {}
    bool isNeedShowSettingsCloseInterstitials() const override;
    void isNeedShowSettingsCloseInterstitials(bool) override {}
    bool isNeedShowGalleryOpenInterstitials() const override;
    void isNeedShowGalleryOpenInterstitials(bool) override {}
    bool isNeedShowGalleryCloseInterstitials() const override;
    void isNeedShowGalleryCloseInterstitials(bool) override {}
    bool isNeedShowInGameRestartInterstitial() const override;
    void isNeedShowInGameRestartInterstitial(bool) override {}
    bool isNeedShow9ChestInterstitial() const override;
    void isNeedShow9ChestInterstitial(bool) override {}
    bool isNeedShowInterstitialAfterSegment() const override;
    void isNeedShowInterstitialAfterSegment(bool) override {}

    // ResultCoins, ResultStars, Chest, Bubble, Lottery.
    std::vector<Modules::General::Abstraction::RvPlacementAbTestData> GetRewardsSettings() const override;

    // Main of four None, loop of two None, reward 50.
    static std::shared_ptr<AbTestRvSettings> EmptyRewardSettings();

private:
    // The asset, loaded on the first read and kept; the code defaults when it cannot be loaded.
    const AdsData& Data() const;

    mutable std::shared_ptr<AdsData> adsData_;
    EventInfo advertisingAvailabilityEventInfo_;
    std::shared_ptr<AbTestRvSettings> bubbleRewardSettings_;
    std::shared_ptr<AbTestRvSettings> chestRewardSettings_;
    std::shared_ptr<AbTestRvSettings> lotteryRewardSettings_;
    std::shared_ptr<AbTestRvSettings> resultCoinsRewardSettings_;
    std::shared_ptr<AbTestRvSettings> resultStarsRewardSettings_;
};
