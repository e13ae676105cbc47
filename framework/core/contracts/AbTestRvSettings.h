/*
 * Holds two ordered state lists and a reward value with usable defaults; each setter replaces its
 * whole value and checks nothing, so an empty list is kept as given.
 */
#pragma once

#include <utility>
#include <vector>

#include "framework/core/contracts/RewardedVideoShowingAdsState.h"

namespace Modules::General::Abstraction {

// Rewarded-video settings of one placement.
class AbTestRvSettings {
public:
    using States = std::vector<RewardedVideoShowingAdsState>;

    // The reference follows the stored list, so a later setter call changes what it shows.
    const States& RewardedMain() const { return rewardedMain_; }
    void RewardedMain(States value) { rewardedMain_ = std::move(value); }
    const States& RewardedLoop() const { return rewardedLoop_; }
    void RewardedLoop(States value) { rewardedLoop_ = std::move(value); }
    float RewardValue() const { return rewardValue_; }
    void RewardValue(float value) { rewardValue_ = value; }

private:
    // Order and repeats are part of the value: None stands here twice.
    States rewardedMain_{RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::FreeReward,
                         RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::Rewarded};
    States rewardedLoop_{RewardedVideoShowingAdsState::Rewarded, RewardedVideoShowingAdsState::None};
    float rewardValue_ = 50.0f;
};

}  // namespace Modules::General::Abstraction
