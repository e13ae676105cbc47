#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/JsonForms.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// The UI settings: overlay colours, camera depths of the overlay and the message boxes, the
// overlay's fade speed and the templates of the overlay background and of the boxes. An authored
// settings asset, loaded by the UI manager from the global configuration's UI path; a new asset
// has the values below. Main thread only.
struct UIConfig {
    Engine::Color startupOverlayColor = Engine::Color::black;
    Engine::Color overlayColor = Engine::Color::black;
    float overlayCameraDepth = 1000.0f;
    float messagesCameraDepth = 100.0f;
    float messagesPopUpCameraDepth = 150.0f;
    // Colour units per second.
    float overlayChangingSpeed = 1.0f;
    Engine::AssetRef<Engine::Template> overlayBackground;
    std::vector<Engine::AssetRef<Engine::Template>> messageBoxes;
    Engine::AnimationCurve ChestAnimatedScale;

    const Engine::Color& StartupOverlayColor() const { return startupOverlayColor; }
    const Engine::Color& OverlayColor() const { return overlayColor; }
    float OverlayCameraDepth() const { return overlayCameraDepth; }
    float MessagesCameraDepth() const { return messagesCameraDepth; }
    float MessagesPopUpCameraDepth() const { return messagesPopUpCameraDepth; }
    float OverlayChangingSpeed() const { return overlayChangingSpeed; }
    const Engine::AssetRef<Engine::Template>& OverlayBackground() const { return overlayBackground; }
    const std::vector<Engine::AssetRef<Engine::Template>>& MessageBoxes() const { return messageBoxes; }
    const Engine::AnimationCurve& GetChestAnimatedScale() const { return ChestAnimatedScale; }
};
CREAMLINE_SETTINGS_RECORD(UIConfig, startupOverlayColor, overlayColor, overlayCameraDepth, messagesCameraDepth,
                          messagesPopUpCameraDepth, overlayChangingSpeed, overlayBackground, messageBoxes,
                          ChestAnimatedScale)

}  // namespace Code
