#pragma once

#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// The lottery template's values ("UI/Boxes/LotteryBox"): the box's timings and card tints, and
// the clip lengths of its animator's deal, hide, shuffle, flip and close.
struct LotteryBoxLook {
    float noThanksDelay = 1.0f;
    float delayBeforeHide = 0.5f;
    Engine::Color activeColor = Engine::Color::white;
    Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    float dealLength = 0.8f;
    float hideLength = 0.4f;
    float shuffleLength = 1.0f;
    float flipLength = 0.5f;
    float closeLength = 0.5f;
};
CREAMLINE_SETTINGS_RECORD(LotteryBoxLook, noThanksDelay, delayBeforeHide, activeColor, inactiveColor, dealLength,
                          hideLength, shuffleLength, flipLength, closeLength)

// The nine-chests template's values ("UI/Boxes/ChestsBox"), with the chests' appear clip.
struct ChestsBoxLook {
    float chestsAppearanceOffset = 0.1f;
    float noThanksDelay = 1.0f;
    float noThanksFadeDuration = 0.3f;
    float coinsHapticInterval = 0.05f;
    int coinsHapticCount = 3;
    float chestAppearLength = 0.3f;
};
CREAMLINE_SETTINGS_RECORD(ChestsBoxLook, chestsAppearanceOffset, noThanksDelay, noThanksFadeDuration, coinsHapticInterval,
                          coinsHapticCount, chestAppearLength)

// The single chest's values ("UI/Boxes/SingleChestBox").
struct SingleChestBoxLook {
    float noThanksDelay = 1.0f;
    float noThanksFadeDuration = 0.3f;
    float iconFirstJumpOffset = 100.0f;
    float iconSecondJumpOffset = 50.0f;
    float iconFirstJumpDuration = 0.4f;
    float iconSecondJumpDuration = 0.4f;
    float iconJumpDelay = 0.1f;
    float iconScaleDuration = 0.1f;
    float shineScaleDuration = 0.0f;
    float shineScaleDelay = 0.0f;
};
CREAMLINE_SETTINGS_RECORD(SingleChestBoxLook, noThanksDelay, noThanksFadeDuration, iconFirstJumpOffset, iconSecondJumpOffset,
                          iconFirstJumpDuration, iconSecondJumpDuration, iconJumpDelay, iconScaleDuration, shineScaleDuration,
                          shineScaleDelay)

// The piggy box's values ("UI/Boxes/CoinsPiggyBox").
struct CoinsPiggyBoxLook {
    float progressBarMax = 1.0f;
    float closingDelay = 0.5f;
    float progressDuration = 0.5f;
    float bigConfettiDelay = 0.2f;
    float afterBigConfettiDelay = 0.3f;
    float idleBounceDuration = 1.0f;
    float idleIntensiveBounceDuration = 1.5f;
    float idleBounceTarget = 1.1f;
    float piggyCoinsBounceDuration = 0.2f;
    float piggyCoinsBounceTarget = 1.2f;
};
CREAMLINE_SETTINGS_RECORD(CoinsPiggyBoxLook, progressBarMax, closingDelay, progressDuration, bigConfettiDelay,
                          afterBigConfettiDelay, idleBounceDuration, idleIntensiveBounceDuration, idleBounceTarget,
                          piggyCoinsBounceDuration, piggyCoinsBounceTarget)

// The gift box's values ("UI/Boxes/CoinsPiggyRewardBox"), with the number of flying coins.
struct CoinsPiggyRewardBoxLook {
    int coinsCount = 5;
    float backgroundTargetAlpha = 0.75f;
    float backgroundFadeInDuration = 0.2f;
    float coinsAppearanceDelay = 0.15f;
    float coinsAppearanceTimeOffset = 0.1f;
    float coinsScaleUpDuration = 0.2f;
    float coinsFlightDuration = 0.5f;
    float piggyScaleUpDuration = 0.3f;
    float piggyScaleDownDuration = 0.3f;
    float piggyBounceTargetScale = 1.2f;
    float piggyBounceDuration = 0.2f;
    float rewardLabelScaleUpDuration = 1.0f;
    float rewardLabelScaleDownDuration = 0.3f;
    float hideDelay = 0.3f;
};
CREAMLINE_SETTINGS_RECORD(CoinsPiggyRewardBoxLook, coinsCount, backgroundTargetAlpha, backgroundFadeInDuration,
                          coinsAppearanceDelay, coinsAppearanceTimeOffset, coinsScaleUpDuration, coinsFlightDuration,
                          piggyScaleUpDuration, piggyScaleDownDuration, piggyBounceTargetScale, piggyBounceDuration,
                          rewardLabelScaleUpDuration, rewardLabelScaleDownDuration, hideDelay)

// The templates of the prize boxes, registered with the metagame's boxes at start-up:
// "UI/Boxes/LotteryBox" (five cards with colliders, back and item renderers, coin icon and text,
// confetti; its camera; the animator that raises the box's events), "UI/Boxes/ChestsBox" (nine
// chests with their animated bodies and appear event, the key, ask and reveal panels),
// "UI/Boxes/SingleChestBox" (shine, idle bounce, bubble plate), "UI/Boxes/CoinsPiggyBox" and
// "UI/Boxes/CoinsPiggyRewardBox". Each box that pays coins holds one coins counter. Main thread
// only.
class PrizeBoxTemplates {
public:
    static constexpr const char* kLottery = "UI/Boxes/LotteryBox";
    static constexpr const char* kChests = "UI/Boxes/ChestsBox";
    static constexpr const char* kSingleChest = "UI/Boxes/SingleChestBox";
    static constexpr const char* kCoinsPiggy = "UI/Boxes/CoinsPiggyBox";
    static constexpr const char* kCoinsPiggyReward = "UI/Boxes/CoinsPiggyRewardBox";

    static void Register();
};

}  // namespace Code
