#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/core/contracts/AbTestRvSettings.h"
#include "framework/core/contracts/RewardedVideoPlacementSettings.h"

namespace Modules::Advertising {

// What a rewarded placement offers at a player level, from the placement's show sequences: the
// main sequence for levels 1 to its length, then the loop sequence over and over (None when the
// loop is empty), with the placement's reward value. Built by the advertising manager from the
// AB data; main thread.
class AdsRewardedVideoPlacementsController {
public:
    using SettingsMap = std::map<std::string, std::shared_ptr<General::Abstraction::AbTestRvSettings>>;

    explicit AdsRewardedVideoPlacementsController(SettingsMap remoteRewardsSettings);

    // Throws ArgumentException for a placement without settings ("Placement X is not valid") and
    // for a level below 1 ("Not valid level for X"); the game passes neither.
    General::Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement,
                                                                              int level) const;

    // Main [None, FreeReward, None, Rewarded], loop [Rewarded, None], reward 50.
    static General::Abstraction::AbTestRvSettings DefaultRewardSettings();

private:
    SettingsMap remoteRewardsSettings_;
};

}  // namespace Modules::Advertising
