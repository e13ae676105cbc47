#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Code {

// The economy and tuning asset of the game (piggy bank, interior prices, shop, lottery, coins and
// keys on the tape, fever mode, game speed), read through BalanceDataProvider. A new asset has
// the values below. Read from a settings asset field by field: a field that is absent, null or
// unreadable keeps its value here (an unreadable one is logged with the file and the field).
struct BalanceData {
    static constexpr const char* kResourcePath = "BalanceData";
    static constexpr int kFieldCount = 36;

    float feverModeChance = 0.415f;
    int feverModeMinLevel = 1;
    int feverModeShapesMin = 5;
    int feverModeShapesMax = 8;
    bool isReceivedShapeHighlightingEnabled = true;
    bool isCoinsBoxEnabled = true;
    bool isCoinsBoxRewardOnlyForVideo = false;
    bool isCoinsBoxBubbleEnabled = true;
    int coinsBoxExchange = 5;
    int coinsBoxPeriodicReward = 30;
    int coinsBoxMaxAmount = 50;
    int coinsBoxVideoMultiplier = 2;
    int cafeUpgradeStartPrice = 50;
    int cafeUpgradeDeltaPrice = 75;
    int starsForDessertUnlock = 15;
    float ingameKeysChanceApear = 1.0f;
    int ingameKeysCount = 1;
    bool isNeedShowKeysChests = true;
    float ingameCoinsChanceApear = 1.0f;
    int ingameCoinsCount = 1;
    int ingameCoinsMinLevel = 2;
    int barGradeLevel = 0;
    int itemCoinsPrice = 500;
    int videoCoinsMultiplierOnComplete = 2;
    bool watchAdSpinnerAlways = true;
    bool watchAdNeedCountdown = true;
    float gameplaySpeed = 1.5f;
    bool isLotteryEnabled = true;
    int timesPlayerCanGetAdditionalCard = 4;
    int lotteryFrequency = 3;
    int countOfAdditionalPrizes = 1;
    int coinsMultiplierInLottery = 5;
    int lotteryCountCardsPerAdShow = 1;
    int lotteryCountCardsAtStart = 1;
    bool isRandomShopItemPurchase = true;
    int coinsVideoRewardShop = 150;
};

void from_json(const nlohmann::json& json, BalanceData& data);

// How many of the asset's fields the document leaves at their defaults: absent, null or
// unreadable members, or all of them when the document is no object.
int CountFieldsAtDefault(const nlohmann::json& json);

}  // namespace Code
