#pragma once

#include <cstdint>

namespace Modules::General::Abstraction {

// What a rewarded placement offers: no video, a rewarded video, or the reward without a video.
enum class RewardedVideoShowingAdsState : std::int32_t { None = 0, Rewarded = 1, FreeReward = 2 };

}  // namespace Modules::General::Abstraction
