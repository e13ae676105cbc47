/*
 * Serves the balance settings through plain getters and combines a level's own balance asset with
 * the current level index for two per-level values. Create installs a provider as the shared one,
 * Instance hands it out and Clear drops it. The settings are held as shared constant data that the
 * constructor guarantees to exist, so the getters read them without a check. The per-level methods
 * go through BalanceOf first and answer 0 when it finds no asset.
 */
#include "game/shell/BalanceDataProvider.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/LevelBalanceData.h"
#include "game/shell/LevelIndexSource.h"

namespace Code {
namespace {

// Returns the stored pointer by reference so that Create and Clear can replace it. Being a local
// static, it is made on first use and does not depend on the start-up order of other files.
std::shared_ptr<BalanceDataProvider>& Current() {
    static std::shared_ptr<BalanceDataProvider> instance;
    return instance;
}

// The common guard of the per-level methods. The formula argument is the caller's name for the
// log, which also tells a missing level from a level without a balance asset. The pointer returned
// is borrowed from the level, so use it only while the level keeps that asset.
const LevelBalanceData* BalanceOf(const LevelAsset* level, const char* formula) {
    const LevelBalanceData* balance = level != nullptr ? level->levelBalanceData.get() : nullptr;
    if (balance == nullptr) {
        Engine::Debug::LogError(fmt::format("BalanceDataProvider.{}: {}; the answer is 0", formula,
                                            level == nullptr ? "no level" : "the level has no balance asset"));
    }
    return balance;
}

}  // namespace

// A second call replaces the shared provider. Code that still holds the earlier pointer keeps that
// provider alive and goes on reading its old data, so fetch Instance again after a reload.
std::shared_ptr<BalanceDataProvider> BalanceDataProvider::Create(std::shared_ptr<const BalanceData> balanceData) {
    auto provider = std::make_shared<BalanceDataProvider>(std::move(balanceData));
    Current() = provider;
    return provider;
}

// Empty before the first Create and after Clear, so callers must check it. The copy returned keeps
// its provider alive even if Clear runs meanwhile.
std::shared_ptr<BalanceDataProvider> BalanceDataProvider::Instance() { return Current(); }

// Releases just the shared reference; the provider itself lives on while others hold it.
void BalanceDataProvider::Clear() { Current().reset(); }

BalanceDataProvider::BalanceDataProvider(std::shared_ptr<const BalanceData> balanceData)
    : balanceData_(std::move(balanceData)) {
    // Replacing a null here is what allows each getter below to dereference balanceData_ directly.
    if (!balanceData_) {
        Engine::Debug::LogError("BalanceDataProvider: no balance data; the defaults of a new asset are used");
        balanceData_ = std::make_shared<const BalanceData>();
    }
}

// The getters pass the stored values through unchanged: no clamping, and no check that a minimum
// lies below its maximum. Limits have to be applied by the caller or kept in the asset.
float BalanceDataProvider::FeverModeChance() const { return balanceData_->feverModeChance; }
int BalanceDataProvider::FeverModeMinLevel() const { return balanceData_->feverModeMinLevel; }
int BalanceDataProvider::FeverModeShapesMin() const { return balanceData_->feverModeShapesMin; }
int BalanceDataProvider::FeverModeShapesMax() const { return balanceData_->feverModeShapesMax; }
bool BalanceDataProvider::IsReceivedShapeHighlightingEnabled() const { return balanceData_->isReceivedShapeHighlightingEnabled; }
bool BalanceDataProvider::IsCoinsBoxEnabled() const { return balanceData_->isCoinsBoxEnabled; }
bool BalanceDataProvider::IsCoinsBoxRewardOnlyForVideo() const { return balanceData_->isCoinsBoxRewardOnlyForVideo; }
bool BalanceDataProvider::IsCoinsBoxBubbleEnabled() const { return balanceData_->isCoinsBoxBubbleEnabled; }
int BalanceDataProvider::CoinsBoxExchange() const { return balanceData_->coinsBoxExchange; }
int BalanceDataProvider::CoinsBoxPeriodicReward() const { return balanceData_->coinsBoxPeriodicReward; }
int BalanceDataProvider::CoinsBoxMaxAmount() const { return balanceData_->coinsBoxMaxAmount; }
int BalanceDataProvider::CoinsBoxVideoMultiplier() const { return balanceData_->coinsBoxVideoMultiplier; }
int BalanceDataProvider::CafeUpgradeStartPrice() const { return balanceData_->cafeUpgradeStartPrice; }
int BalanceDataProvider::CafeUpgradeDeltaPrice() const { return balanceData_->cafeUpgradeDeltaPrice; }
// The getter and the field are spelled differently; the asset's member follows the field,
// starsForDessertUnlock.
int BalanceDataProvider::StarsForDesertUnlock() const { return balanceData_->starsForDessertUnlock; }
// Here too the getter's spelling differs from that of the field and the asset, which have "Apear".
float BalanceDataProvider::InGameKeysChanceAppear() const { return balanceData_->ingameKeysChanceApear; }
int BalanceDataProvider::InGameKeysCount() const { return balanceData_->ingameKeysCount; }
bool BalanceDataProvider::IsNeedShowKeysChests() const { return balanceData_->isNeedShowKeysChests; }
float BalanceDataProvider::InGameCoinsChanceAppear() const { return balanceData_->ingameCoinsChanceApear; }
int BalanceDataProvider::InGameCoinsCount() const { return balanceData_->ingameCoinsCount; }
int BalanceDataProvider::InGameCoinsMinLevel() const { return balanceData_->ingameCoinsMinLevel; }
int BalanceDataProvider::BarGradeLevel() const { return balanceData_->barGradeLevel; }
int BalanceDataProvider::ItemCoinsPrice() const { return balanceData_->itemCoinsPrice; }
int BalanceDataProvider::VideoCoinsMultiplierOnComplete() const { return balanceData_->videoCoinsMultiplierOnComplete; }
bool BalanceDataProvider::WatchAdSpinnerAlways() const { return balanceData_->watchAdSpinnerAlways; }
bool BalanceDataProvider::WatchAdNeedCountdown() const { return balanceData_->watchAdNeedCountdown; }
float BalanceDataProvider::GameplaySpeed() const { return balanceData_->gameplaySpeed; }
bool BalanceDataProvider::IsLotteryEnabled() const { return balanceData_->isLotteryEnabled; }
int BalanceDataProvider::TimesPlayerCanGetAdditionalCard() const { return balanceData_->timesPlayerCanGetAdditionalCard; }
int BalanceDataProvider::LotteryFrequency() const { return balanceData_->lotteryFrequency; }
int BalanceDataProvider::CountOfAdditionalPrizes() const { return balanceData_->countOfAdditionalPrizes; }
int BalanceDataProvider::CoinsMultiplierInLottery() const { return balanceData_->coinsMultiplierInLottery; }
int BalanceDataProvider::LotteryCountCardsPerAdShow() const { return balanceData_->lotteryCountCardsPerAdShow; }
int BalanceDataProvider::LotteryCountCardsAtStart() const { return balanceData_->lotteryCountCardsAtStart; }
bool BalanceDataProvider::IsRandomShopItemPurchase() const { return balanceData_->isRandomShopItemPurchase; }
int BalanceDataProvider::CoinsVideoRewardShop() const { return balanceData_->coinsVideoRewardShop; }

// The level argument picks the balance asset, while the index comes from LevelIndexSource. The two
// are not compared, so the caller should pass the level that belongs to the current index.
float BalanceDataProvider::GetTimeToFinish(const LevelAsset* currentLevel) const {
    const LevelBalanceData* balance = BalanceOf(currentLevel, "GetTimeToFinish");
    if (balance == nullptr) return 0.0f;
    // Read once, so the start, the delta and the multiplier all use the same index.
    const int index = LevelIndexSource::CurrentLevelIndex();
    // A straight line in the index, whose start and delta are themselves looked up by index. With
    // a start of 20, a delta of 0.5 and index 4 the result is 20 + 0.5 * 4 = 22; at index 0 it is
    // the start alone.
    return balance->GetLengthStart(index) + balance->GetLengthDelta(index) * static_cast<float>(index);
}

// Unlike GetTimeToFinish, this does no arithmetic of its own and returns what the balance asset
// gives for the index. A result of 0 can therefore be the asset's own value or the fallback; the
// logged error tells them apart.
int BalanceDataProvider::GetNonFatalHitsNumber(const LevelAsset* currentLevel) const {
    const LevelBalanceData* balance = BalanceOf(currentLevel, "GetNonFatalHitsNumber");
    if (balance == nullptr) return 0;
    return balance->GetNonFatalHitsNumber(LevelIndexSource::CurrentLevelIndex());
}

}  // namespace Code
