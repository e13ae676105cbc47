/*
 * A plain set of public values whose member initialisers are the defaults, so a newly made object
 * is complete without any further call. Each object holds its own copy, and nothing here checks a
 * value or ties one field to another.
 */
#pragma once

namespace Code {

// The game's AB-test values with their built-in defaults. Made with its constructor only and
// never loaded or saved; the level-complete box reads videoCoinsMultiplierOnComplete and
// isNeedShowKeysChests.
struct GameAbTestData {
    bool isNeedObstacles = true;
    bool isNeedShowKeysChests = true;
    int nonFatalHitsNumber = 1;
    int extraLevelsPeriod = 3;
    int showSafeChestLevelsPeriod = 2;
    // The three length values belong together: from 150 to 155 in steps of 1 there are five steps.
    float levelLengthStart = 150.0f;
    float levelLengthDelta = 1.0f;
    float levelLengthMax = 155.0f;
    float feverModeChance = 0.415f;
    int feverModeMinLevel = 1;
    // Keep the minimum at or below the maximum when changing either; the struct does not enforce
    // it.
    int feverModeShapesMin = 5;
    int feverModeShapesMax = 8;
    bool isCoinsBoxEnabled = true;
    bool isCoinsBoxRewardOnlyForVideo = false;
    bool isCoinsBoxBubbleEnabled = true;
    int coinsBoxExchange = 5;
    // Change this with the maximum below in mind: by default one reward of 30 fits into 50, while
    // two make 60 and do not.
    int coinsBoxPeriodicReward = 30;
    int coinsBoxMaxAmount = 50;
    int coinsBoxVideoMultiplier = 2;
    bool isReceivedShapeHighlightingEnabled = true;
    int cafeUpgradeStartPrice = 50;
    int cafeUpgradeDeltaPrice = 75;
    int starsForDessertUnlock = 15;
    int metagamePersBubblePeriod = 2;
    float ingameKeysChanceApear = 1.0f;
    int ingameKeysCount = 1;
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
    bool isStarsVideoActiveOnComplete = false;
    bool isCoinsVideoActiveOnComplete = false;
};

}  // namespace Code
