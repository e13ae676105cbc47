#pragma once

#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "game/shell/ScaleData.h"

namespace Code {

// The authored values of the widget templates (WidgetTemplates), each read from the settings
// asset at its template's own path. An absent value keeps the widget's own default.

struct SpinnerTemplateData {
    // Degrees a frame; negative turns clockwise.
    float speed = -6.0f;
    Engine::Vector2 size{48.0f, 48.0f};
};
CREAMLINE_SETTINGS_RECORD(SpinnerTemplateData, speed, size)

struct ClocksSpinnerTemplateData {
    // One half turn a cycle; the cycle lasts the last key's time divided by the speed.
    Engine::AnimationCurve curve;
    float speed = 1.0f;
    float onStartDelay = 0.0f;
    Engine::Vector2 size{48.0f, 48.0f};
};
CREAMLINE_SETTINGS_RECORD(ClocksSpinnerTemplateData, curve, speed, onStartDelay, size)

struct VideoButtonTemplateData {
    Engine::Vector2 size{320.0f, 120.0f};
    // The content's place and size with the video icon, and without it (free-reward mode).
    Engine::Vector2 contentPosition;
    Engine::Vector2 contentSizeDelta{280.0f, 100.0f};
    Engine::Vector2 contentPositionWithoutIcon;
    Engine::Vector2 contentSizeDeltaWithoutIcon{280.0f, 100.0f};
    Engine::Vector2 iconPosition;
    Engine::Vector2 iconSize{64.0f, 64.0f};
};
CREAMLINE_SETTINGS_RECORD(VideoButtonTemplateData, size, contentPosition, contentSizeDelta,
                          contentPositionWithoutIcon, contentSizeDeltaWithoutIcon, iconPosition, iconSize)

struct WatchVideoBubbleTemplateData {
    Engine::Vector3 positionOffset;
    Engine::Vector2 imageSize{160.0f, 160.0f};
};
CREAMLINE_SETTINGS_RECORD(WatchVideoBubbleTemplateData, positionOffset, imageSize)

struct AdsButtonLoaderTemplateData {
    float rotationDuration = 0.7f;
    Engine::Vector2 loaderSize{56.0f, 56.0f};
};
CREAMLINE_SETTINGS_RECORD(AdsButtonLoaderTemplateData, rotationDuration, loaderSize)

// The keys panel: one icon and one burst a key.
struct KeysPanelTemplateData {
    int icons = 3;
    float iconSpacing = 90.0f;
    Engine::AnimationCurve cakeScaleUpCurve;
    float cakeScaleUpDuration = 0.3f;
    Engine::AnimationCurve cakeScaleDownCurve;
    float cakeScaleDownDuration = 0.3f;
    float cakesTimeOffset = 0.1f;
    Engine::AnimationCurve fadeInCurve;
    float fadeInDuration = 0.15f;
    Engine::AnimationCurve fadeOutCurve;
    float fadeOutDuration = 0.15f;
};
CREAMLINE_SETTINGS_RECORD(KeysPanelTemplateData, icons, iconSpacing, cakeScaleUpCurve, cakeScaleUpDuration,
                          cakeScaleDownCurve, cakeScaleDownDuration, cakesTimeOffset, fadeInCurve, fadeInDuration,
                          fadeOutCurve, fadeOutDuration)

// A screen button: its press, release and idle scale steps, and its haptic pulse by the kind's
// outbox name ("selection", "light_impact", ...; "none" or empty for no pulse).
struct ButtonTemplateData {
    Engine::Vector2 size{240.0f, 96.0f};
    Engine::AssetRef<ScaleData> pointerDownScaleData;
    Engine::AssetRef<ScaleData> pointerUpScaleData;
    Engine::AssetRef<ScaleData> scaleUpIdleData;
    Engine::AssetRef<ScaleData> scaleDownIdleData;
    bool enableIdleAnimation = false;
    bool disableIfNotInteractable = true;
    std::string haptic = "selection";
};
CREAMLINE_SETTINGS_RECORD(ButtonTemplateData, size, pointerDownScaleData, pointerUpScaleData, scaleUpIdleData,
                          scaleDownIdleData, enableIdleAnimation, disableIfNotInteractable, haptic)

}  // namespace Code
