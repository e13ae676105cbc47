// The level's completion after the delivery box: the prize box, the finish report, the advance of
// the level index and the attribution milestones.
#include "game/gameplay/GameplayController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/locator/Services.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/PerfectsController.h"
#include "game/metagame/ContentDelivery.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/UIOverlay.h"
#include "services/ads_analytics/AttributionAnalyticsServiceImplementor.h"

namespace Code {

using Modules::Analytics::CommonEvents;
using Modules::General::Abstraction::AdModule;
using Modules::General::HelperClasses::CustomPrefs;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;

namespace {

const Engine::Color kPrizeOverlayColor(0.16f, 0.59f, 0.953f, 1.0f);
constexpr const char* kDayLevelsKey = "CurrentDayLevelIndexData";
constexpr const char* kFreeChestReceivedKey = "ShowBubbleIconFirstTime";
constexpr const char* kLotteryPlacement = "Lottery";
constexpr const char* kChestPlacement = "Chest";
// A single chest is offered while the player holds 0, 1 or 2 keys; at 3 the offer stops.
constexpr int kMaxKeys = 3;
// Compared with the level index after it has advanced, by exact value, so 5 sends an event and 6
// does not.
constexpr std::array<int, 8> kAttributionMilestones{5, 10, 15, 25, 35, 50, 75, 100};

Inventory* PlayerInventory() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

int InventoryLevelIndex() {
    const Inventory* inventory = PlayerInventory();
    return inventory != nullptr ? inventory->CurrentLevelIndex() : 0;
}

UIMessages* Messages() {
    Env* env = Env::Instance();
    return env != nullptr && env->UI ? env->UI->Messages.get() : nullptr;
}

// Without an advertising manager the state is None, which both availability checks take as "no
// offer".
RewardedVideoShowingAdsState ShowState(const char* placement) {
    auto ads = Modules::General::Services::AdvertisingManager();
    return ads ? ads->GetPlacementSettings(placement).showAdsState : RewardedVideoShowingAdsState::None;
}

bool RewardedVideoAvailable(const char* placement) {
    auto ads = Modules::General::Services::AdvertisingManager();
    return ads && ads->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, placement);
}

}  // namespace

// Every condition must hold, and a frequency of 0 or less turns the lottery off before it can
// become a zero divisor. With a frequency of 5, level index 10 gets a lottery and index 11 does
// not. Index 0 would also divide evenly, but OnLevelComplete finishes such a level before asking.
bool GameplayController::IsLotteryAvailable() const {
    const BalanceDataProvider* balance = BalanceDataProvider::Instance().get();
    if (balance == nullptr || !balance->IsLotteryEnabled()) return false;
    if (ShowState(kLotteryPlacement) == RewardedVideoShowingAdsState::None) return false;
    if (!RewardedVideoAvailable(kLotteryPlacement)) return false;
    const int frequency = balance->LotteryFrequency();
    return frequency > 0 && InventoryLevelIndex() % frequency == 0;
}

// A loaded rewarded video is required only once the free chest key exists in the prefs; until then
// the chest can be offered without one. A missing inventory means no chest.
bool GameplayController::IsSingleChestAvailable() const {
    if (ShowState(kChestPlacement) == RewardedVideoShowingAdsState::None) return false;
    if (IsFreeSingleChestReceived() && !RewardedVideoAvailable(kChestPlacement)) return false;
    const Inventory* inventory = PlayerInventory();
    return inventory != nullptr && inventory->Keys() < kMaxKeys;
}

bool GameplayController::IsFreeSingleChestAvailable() const {
    return ShowState(kChestPlacement) == RewardedVideoShowingAdsState::FreeReward;
}

bool GameplayController::IsFreeSingleChestReceived() const { return Engine::Prefs::HasKey(kFreeChestReceivedKey); }

// The first call computes the count and later calls return the stored value, so the result, the
// reports and the reward cannot disagree. A count of 1 with a level minimum of 2 gives 2; without
// a level the minimum is 0.
int GameplayController::FinalStarsCount() {
    if (!finalStars_) {
        const int floor = _currentLevel ? _currentLevel->MinStarsCount : 0;
        finalStars_ = std::max(GetLevelStarsCount(), floor);
    }
    return *finalStars_;
}

// Runs once per controller. It tries the lottery first, then the single chest, and each path leads
// to Complete: directly when there is nothing to show, through the box's callback when a box is
// shown, or from ShowPrizeBox when showing fails.
void GameplayController::OnLevelComplete(std::shared_ptr<MetagameRoomContext> mrContext) {
    if (levelCompleteStarted_) return;
    levelCompleteStarted_ = true;
    // Nothing but the result boxes runs from here on; an ad's hide does not resume the level.
    levelStopped_ = true;
    SetIsGameplayActive(false);
    // Called for its side effect: it fixes the star count before a prize box is shown.
    FinalStarsCount();
    // The reference is tested when the box calls back, so a callback that comes after the
    // controller is gone does nothing.
    const Engine::Ref<GameplayController> self(this);
    const auto complete = [self, mrContext] {
        if (self) self->Complete(mrContext);
    };
    // Extra levels and the level at index 0 complete without a prize box.
    if (IsExtraLevel() || InventoryLevelIndex() <= 0) {
        Complete(mrContext);
        return;
    }
    Inventory* inventory = PlayerInventory();
    ContentDelivery* delivery = inventory != nullptr ? inventory->Delivery.get() : nullptr;
    if (IsLotteryAvailable()) {
        const BalanceDataProvider* balance = BalanceDataProvider::Instance().get();
        std::vector<std::shared_ptr<ContentAsset>> prizes;
        // One prize is the base and the balance adds to it: 2 additional prizes ask for 3. Without
        // delivery the list stays empty and the level completes at once.
        if (delivery != nullptr) prizes = delivery->GetPrizes((balance != nullptr ? balance->CountOfAdditionalPrizes() : 0) + 1);
        if (prizes.empty()) {
            Complete(mrContext);
            return;
        }
        ShowPrizeBox(mrContext, System::Func<bool>([mrContext, prizes, complete] {
            UIMessages* messages = Messages();
            return messages != nullptr && messages->ShowLottery(mrContext, prizes, complete) != nullptr;
        }));
        return;
    }
    if (IsSingleChestAvailable()) {
        std::shared_ptr<ContentAsset> prize = delivery != nullptr ? delivery->GetPrize(false) : nullptr;
        Engine::Debug::Log("Prize for chest:" + (prize ? prize->Name : std::string()));
        if (!prize) {
            Complete(mrContext);
            return;
        }
        // The first chest is free whatever the ad settings say; after that it is free only in the
        // FreeReward state.
        const bool isFree = IsFreeSingleChestReceived() ? IsFreeSingleChestAvailable() : true;
        ShowPrizeBox(mrContext, System::Func<bool>([mrContext, prize, isFree, complete] {
            UIMessages* messages = Messages();
            return messages != nullptr && messages->ShowSingleChest(prize, mrContext, isFree, complete) != nullptr;
        }));
        return;
    }
    Complete(mrContext);
}

// The show function answers whether the box appeared. On true, completion is left to the callback
// the box was given; on false, Complete is called here so the level does not hang. Without an
// overlay the box is shown directly.
void GameplayController::ShowPrizeBox(std::shared_ptr<MetagameRoomContext> context, System::Func<bool> show) {
    const Engine::Ref<GameplayController> self(this);
    auto shown = [self, context, show] {
        if (show()) return;
        Engine::Debug::LogError("GameplayController: the prize box could not be shown; the level completes without it");
        if (GameplayController* controller = self.Get()) controller->Complete(context);
    };
    Env* env = Env::Instance();
    if (env == nullptr || !env->UI || !env->UI->Overlay) {
        shown();
        return;
    }
    // The box is requested before the overlay closes, so the overlay still covers the screen at
    // the moment of the request.
    env->UI->Overlay->Set(this, kPrizeOverlayColor, false, [shown](std::shared_ptr<OverlayInstance> overlay) {
        shown();
        if (overlay) overlay->Close();
    });
}

// Several callbacks can lead here, so the flag lets only the first through; a second pass would
// advance the level index twice.
void GameplayController::Complete(std::shared_ptr<MetagameRoomContext> mrcontext) {
    if (completed_) return;
    completed_ = true;
    CompleteLevel.Raise(mrcontext);
    const CommonEvents::LevelResult result =
        FinalStarsCount() <= 0 ? CommonEvents::LevelResult::Fail : CommonEvents::LevelResult::Complete;
    // Must come before the index advances, because the report reads the current index and adds 1:
    // index 4 is reported as level 5.
    TrackLevelFinish(result, true);
    Inventory* inventory = PlayerInventory();
    // By now the completion event and the finish report have gone out; only the saved progress is
    // skipped.
    if (inventory == nullptr) {
        Engine::Debug::LogError("GameplayController: no inventory; the level index does not advance");
        return;
    }
    const int next = inventory->CurrentLevelIndex() + 1;
    inventory->SetCurrentLevelIndex(next);
    CustomPrefs::SetInt(kDayLevelsKey, CustomPrefs::GetInt(kDayLevelsKey) + 1);
    inventory->Save();
    // The advanced index doubles as the number of completed levels: going from 4 to 5 sends
    // "complete_level_5".
    if (std::find(kAttributionMilestones.begin(), kAttributionMilestones.end(), next) != kAttributionMilestones.end())
        // The adapter forwards it once the kit has started.
        Modules::Attribution::AttributionAnalyticsServiceImplementor(nullptr).SendEvent(
            "complete_level_" + std::to_string(next), {});
}

// The first report wins and later calls are dropped. The result decides whether stars and reward
// are zeroed, while the complete flag alone picks "win" or "lose".
void GameplayController::TrackLevelFinish(CommonEvents::LevelResult result, bool complete) {
    if (finishReported_) return;
    finishReported_ = true;
    const int seconds = static_cast<int>(Engine::Time::realtimeSinceStartup() - _currentLevelStartTime);
    CommonEvents::SendLevelFinish(InventoryLevelIndex() + 1, seconds, result, "");
    const bool failed = result == CommonEvents::LevelResult::Fail;
    const int stars = failed ? 0 : FinalStarsCount();
    const int reward = failed ? 0 : CurrentLevelBucksReward();
    // Mistakes are the chunks that were not successes: 12 in total with 10 successes gives 2. The
    // clamp keeps the number from going below 0.
    const int mistakes =
        PerfectsController ? std::max(0, PerfectsController->TotalChunksCounter() - PerfectsController->SuccessChunksCounter())
                           : 0;
    // The cast cuts the fraction off, so 0.758 is sent as 75.
    const int progress = static_cast<int>(ProgressWithOffset() * 100.0f);
    if (Env* env = Env::Instance()) env->SendFinish(complete ? "win" : "lose", stars, mistakes, progress, reward);
}

}  // namespace Code
