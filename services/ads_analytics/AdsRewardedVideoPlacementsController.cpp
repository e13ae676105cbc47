/*
 * Maps a placement and a 1-based level to one show state by indexing two sequences, the first used
 * once and the second repeated.
 */
#include "services/ads_analytics/AdsRewardedVideoPlacementsController.h"

#include <utility>

#include "runtime/Exceptions.h"

namespace Modules::Advertising {

using General::Abstraction::AbTestRvSettings;
using General::Abstraction::RewardedVideoPlacementSettings;
using General::Abstraction::RewardedVideoShowingAdsState;

AdsRewardedVideoPlacementsController::AdsRewardedVideoPlacementsController(SettingsMap remoteRewardsSettings)
    : remoteRewardsSettings_(std::move(remoteRewardsSettings)) {}

RewardedVideoPlacementSettings AdsRewardedVideoPlacementsController::GetPlacementSettings(
    const std::string& placement, int level) const {
    auto found = remoteRewardsSettings_.find(placement);
    // A null settings pointer counts as an unknown placement, which keeps the dereference below
    // valid.
    if (found == remoteRewardsSettings_.end() || !found->second) {
        throw System::ArgumentException("Placement " + placement + " is not valid");
    }
    if (level <= 0) throw System::ArgumentException("Not valid level for " + placement);

    const AbTestRvSettings& settings = *found->second;
    const auto& main = settings.RewardedMain();
    const auto& loop = settings.RewardedLoop();
    const auto index = static_cast<std::size_t>(level);  // 1-based
    RewardedVideoPlacementSettings answer;
    if (index <= main.size()) {
        answer.showAdsState = main[index - 1];
    } else if (loop.empty()) {
        answer.showAdsState = RewardedVideoShowingAdsState::None;
    } else {
        // With a main sequence of 4 and a loop of 3, level 5 gives (5 - 4 - 1) % 3 = 0, level 7
        // gives 2 and level 8 starts again at 0. The branch above keeps the divisor from being
        // zero.
        answer.showAdsState = loop[(index - main.size() - 1) % loop.size()];
    }
    // Set for every state, so a reward value does not mean that an ad is offered: None carries it
    // too.
    answer.reward = settings.RewardValue();
    return answer;
}

AbTestRvSettings AdsRewardedVideoPlacementsController::DefaultRewardSettings() {
    return AbTestRvSettings();
}

}  // namespace Modules::Advertising
