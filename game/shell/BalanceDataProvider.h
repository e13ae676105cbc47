#pragma once

#include <memory>

#include "game/shell/BalanceData.h"

namespace Code {

class LevelAsset;

// The read-only front over the balance asset. The start-up makes a new provider on every load of
// the main scene; the one made last is Instance() (none before the first). The level formulas
// read the player's level index from LevelIndexSource. Main thread only.
class BalanceDataProvider {
public:
    // A provider over the asset that becomes Instance(); no asset is logged and reads the
    // defaults of a new asset.
    static std::shared_ptr<BalanceDataProvider> Create(std::shared_ptr<const BalanceData> balanceData);
    static std::shared_ptr<BalanceDataProvider> Instance();
    // Forgets the instance (tests, shutdown).
    static void Clear();

    explicit BalanceDataProvider(std::shared_ptr<const BalanceData> balanceData);

    const BalanceData& Data() const noexcept { return *balanceData_; }

    float FeverModeChance() const;
    int FeverModeMinLevel() const;
    int FeverModeShapesMin() const;
    int FeverModeShapesMax() const;
    bool IsReceivedShapeHighlightingEnabled() const;
    bool IsCoinsBoxEnabled() const;
    bool IsCoinsBoxRewardOnlyForVideo() const;
    bool IsCoinsBoxBubbleEnabled() const;
    int CoinsBoxExchange() const;
    int CoinsBoxPeriodicReward() const;
    int CoinsBoxMaxAmount() const;
    int CoinsBoxVideoMultiplier() const;
    int CafeUpgradeStartPrice() const;
    int CafeUpgradeDeltaPrice() const;
    int StarsForDesertUnlock() const;
    float InGameKeysChanceAppear() const;
    int InGameKeysCount() const;
    bool IsNeedShowKeysChests() const;
    float InGameCoinsChanceAppear() const;
    int InGameCoinsCount() const;
    int InGameCoinsMinLevel() const;
    int BarGradeLevel() const;
    int ItemCoinsPrice() const;
    int VideoCoinsMultiplierOnComplete() const;
    bool WatchAdSpinnerAlways() const;
    bool WatchAdNeedCountdown() const;
    float GameplaySpeed() const;
    bool IsLotteryEnabled() const;
    int TimesPlayerCanGetAdditionalCard() const;
    int LotteryFrequency() const;
    int CountOfAdditionalPrizes() const;
    int CoinsMultiplierInLottery() const;
    int LotteryCountCardsPerAdShow() const;
    int LotteryCountCardsAtStart() const;
    bool IsRandomShopItemPurchase() const;
    int CoinsVideoRewardShop() const;

    // The level's target time: its balance's start length + length delta x the level index i,
    // each taken from the override for i when there is one. A level without a balance asset is
    // logged and answers 0.
    float GetTimeToFinish(const LevelAsset* currentLevel) const;
    // The level's non-fatal obstacle hits for the level index, chosen the same way; 0 without
    // a balance asset.
    int GetNonFatalHitsNumber(const LevelAsset* currentLevel) const;

private:
    std::shared_ptr<const BalanceData> balanceData_;
};

}  // namespace Code
