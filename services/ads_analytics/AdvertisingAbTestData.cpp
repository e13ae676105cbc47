/*
 * Serves advertising settings from two sources. The level, delay and switch getters read an
 * AdsData record that Data loads on the first call and keeps, while the rewarded sequences and the
 * initial event info are set in code by the constructor. GetRewardsSettings pairs those sequences
 * with placement names, and AdsRewardedVideoPlacementsController has the rule that turns such a
 * sequence and a level into a show state.
 */
#include "services/ads_analytics/AdvertisingAbTestData.h"

#include <utility>

#include "services/ads_analytics/AdsPlacements.h"

namespace {

using Modules::General::Abstraction::AbTestRvSettings;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::RvPlacementAbTestData;
using State = Modules::General::Abstraction::RewardedVideoShowingAdsState;

// Each call makes a new object, so placements with equal sequences still do not share settings.
std::shared_ptr<AbTestRvSettings> Settings(AbTestRvSettings::States main, AbTestRvSettings::States loop) {
    auto settings = std::make_shared<AbTestRvSettings>();
    settings->RewardedMain(std::move(main));
    settings->RewardedLoop(std::move(loop));
    settings->RewardValue(50.0f);
    return settings;
}

}  // namespace

// By the level rule of AdsRewardedVideoPlacementsController, bubble, chest and lottery give
// FreeReward at level 2 and Rewarded at level 4. After that the loops differ: bubble gives
// Rewarded at levels 7, 10 and 13, chest at 8, 12 and 16, lottery at 5, 7 and 9. The two result
// sets give None at every level.
AdvertisingAbTestData::AdvertisingAbTestData()
    : advertisingAvailabilityEventInfo_{{AdModule::RewardedVideo, 10.0f},
                                        {AdModule::Interstitial, 15.0f},
                                        {AdModule::Banner, 5.0f}},
      bubbleRewardSettings_(Settings({State::None, State::FreeReward, State::None, State::Rewarded},
                                     {State::None, State::None, State::Rewarded})),
      chestRewardSettings_(Settings({State::None, State::FreeReward, State::None, State::Rewarded},
                                    {State::None, State::None, State::None, State::Rewarded})),
      lotteryRewardSettings_(Settings({State::None, State::FreeReward, State::None, State::Rewarded},
                                      {State::Rewarded, State::None})),
      resultCoinsRewardSettings_(
          Settings({State::None, State::None, State::None, State::None}, {State::None, State::None})),
      resultStarsRewardSettings_(
          Settings({State::None, State::None, State::None, State::None}, {State::None, State::None})) {}

// Replaces the whole table; a module left out of the new value does not keep its entry from the
// constructor.
void AdvertisingAbTestData::advertisingAvailabilityEventInfo(EventInfo value) {
    advertisingAvailabilityEventInfo_ = std::move(value);
}

const AdsData& AdvertisingAbTestData::Data() const {
    // Load never returns null, so the dereference is valid, and a fallback record is kept like a
    // loaded one, without a second attempt.
    if (!adsData_) adsData_ = AdsData::Load();
    return *adsData_;
}

int AdvertisingAbTestData::minLevelForBannerShowing() const {
    return Data().MinLevelForBannerShowing();
}
int AdvertisingAbTestData::minLevelForInterstitialShowing() const {
    return Data().MinLevelForInterstitialShowing();
}
// The record counts whole seconds as an int; 30 becomes 30.0f, and float is exact for whole
// numbers up to 16777216.
float AdvertisingAbTestData::delayBetweenInterstitials() const {
    return static_cast<float>(Data().DelayBetweenInterstitials());
}
bool AdvertisingAbTestData::isNeedShowInterstitialBeforeResult() const {
    return Data().IsNeedShowInterstitialBeforeResult();
}
bool AdvertisingAbTestData::isNeedShowInterstitialAfterResult() const {
    return Data().IsNeedShowInterstitialAfterResult();
}
bool AdvertisingAbTestData::isNeedShowInterstitialAfterBackground() const {
    return Data().IsNeedShowInterstitialAfterBackground();
}
bool AdvertisingAbTestData::isNeedShowInactivityInterstitial() const {
    return Data().IsNeedShowInactivityInterstitial();
}
float AdvertisingAbTestData::delayBetweenInactivityInterstitials() const {
    return Data().DelayBetweenInactivityInterstitials();
}
bool AdvertisingAbTestData::isNeedShowSettingsOpenInterstitials() const {
    return Data().IsNeedShowSettingsOpenInterstitials();
}
bool AdvertisingAbTestData::isNeedShowSettingsCloseInterstitials() const {
    return Data().IsNeedShowSettingsCloseInterstitials();
}
bool AdvertisingAbTestData::isNeedShowGalleryOpenInterstitials() const {
    return Data().IsNeedShowGalleryOpenInterstitials();
}
bool AdvertisingAbTestData::isNeedShowGalleryCloseInterstitials() const {
    return Data().IsNeedShowGalleryCloseInterstitials();
}
bool AdvertisingAbTestData::isNeedShowInGameRestartInterstitial() const {
    return Data().IsNeedShowInGameRestartInterstitial();
}
bool AdvertisingAbTestData::isNeedShow9ChestInterstitial() const {
    return Data().IsNeedShow9ChestInterstitial();
}
bool AdvertisingAbTestData::isNeedShowInterstitialAfterSegment() const {
    return Data().IsNeedShowInterstitialAfterSegment();
}

std::vector<RvPlacementAbTestData> AdvertisingAbTestData::GetRewardsSettings() const {
    return {
        RvPlacementAbTestData(AbTest::AdsPlacements::RESULTCOINS, resultCoinsRewardSettings_),
        RvPlacementAbTestData(AbTest::AdsPlacements::RESULTSTARS, resultStarsRewardSettings_),
        RvPlacementAbTestData(AbTest::AdsPlacements::CHEST, chestRewardSettings_),
        RvPlacementAbTestData(AbTest::AdsPlacements::BUBBLE, bubbleRewardSettings_),
        RvPlacementAbTestData(AbTest::AdsPlacements::LOTTERY, lotteryRewardSettings_),
    };
}

// Gives None at every level but still carries the reward value of 50. The object is new on each
// call, so changing it does not touch the placements' own settings.
std::shared_ptr<AbTestRvSettings> AdvertisingAbTestData::EmptyRewardSettings() {
    return Settings({State::None, State::None, State::None, State::None}, {State::None, State::None});
}
