#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// The tunable values of the level-complete box's template, read from the settings asset at the
// template's path ("UI/Boxes/LevelCompleteBox"); a missing asset is logged and the defaults below
// (the box's own) hold.
struct LevelCompleteBoxLook {
    float initialAnimationDelay = 0.5f;
    float confettiDelay = 0.2f;
    float starsAppearanceDelay = 1.5f;
    float starsAnimationDuration = 0.25f;
    float starsAnimationTimeOffset = 0.1f;
    float baseElementAnimationDuration = 0.2f;
    float baseElementAnimationTimeOffset = 0.2f;
    float progressAnimationStarsTimeOffset = 0.25f;
    float noThanksButtonDelay = 1.0f;
    float claimDelay = 0.25f;
    float autoCloseDelay = 0.25f;
    Engine::AnimationCurve starsScaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve scaleAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Color defaultHeaderColor = Engine::Color::white;
    Engine::Color defaultBackColor = Engine::Color::white;
    Engine::Color extraHeaderColor = Engine::Color::white;
    Engine::Color extraBackColor = Engine::Color::white;
    // The flights of the stars and of the paid coins.
    float flightOutTime = 0.3f;
    float flightTime = 0.5f;
    float flightScaleTime = 0.15f;
    float movementRandomSide = 50.0f;
};
CREAMLINE_SETTINGS_RECORD(LevelCompleteBoxLook, initialAnimationDelay, confettiDelay, starsAppearanceDelay,
                          starsAnimationDuration, starsAnimationTimeOffset, baseElementAnimationDuration,
                          baseElementAnimationTimeOffset, progressAnimationStarsTimeOffset, noThanksButtonDelay,
                          claimDelay, autoCloseDelay, starsScaleCurve, scaleAnimationCurve, defaultHeaderColor,
                          defaultBackColor, extraHeaderColor, extraBackColor, flightOutTime, flightTime,
                          flightScaleTime, movementRandomSide)

// The level-failed box's template values ("UI/Boxes/LevelFailedBox"), as above.
struct LevelFailedBoxLook {
    int counterSpritesCount = 5;
    float counterBounceDuration = 0.75f;
    float noThanksDelay = 1.0f;
    float noThanksFadeDuration = 0.3f;
    Engine::AnimationCurve counterBounceCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
};
CREAMLINE_SETTINGS_RECORD(LevelFailedBoxLook, counterSpritesCount, counterBounceDuration, noThanksDelay,
                          noThanksFadeDuration, counterBounceCurve)

// The templates of the metagame's result boxes and their flying items: "UI/Boxes/LevelCompleteBox"
// (three star slots, both stage lists, the video button's three faces, exactly one coins counter,
// the star flight aimed at the next-shape bar on the stars panel), "UI/Boxes/LevelFailedBox"
// (the countdown's sprites), "UI/Boxes/LevelResultFailBox", "UI/Boxes/ContentReceiveBox", and the
// items "UI/Items/FlyingCoin" and "UI/Items/FlyingStar". Registered once at start-up with the
// shell's templates. Main thread only.
class MetagameBoxTemplates {
public:
    static constexpr const char* kLevelComplete = "UI/Boxes/LevelCompleteBox";
    static constexpr const char* kLevelFailed = "UI/Boxes/LevelFailedBox";
    static constexpr const char* kLevelResultFail = "UI/Boxes/LevelResultFailBox";
    static constexpr const char* kContentReceive = "UI/Boxes/ContentReceiveBox";
    static constexpr const char* kFlyingCoin = "UI/Items/FlyingCoin";
    static constexpr const char* kFlyingStar = "UI/Items/FlyingStar";

    static void Register();
};

}  // namespace Code
