#pragma once

#include "framework/core/contracts/RewardedVideoShowingAdsState.h"

namespace Modules::General::Abstraction {

// What a rewarded placement grants; written by the advertising manager's placement lookup.
class RewardedVideoPlacementSettings {
public:
    RewardedVideoShowingAdsState showAdsState = RewardedVideoShowingAdsState::Rewarded;
    float reward = 0.0f;
};

}  // namespace Modules::General::Abstraction
