#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Sets the scale factor of the canvas on its object from the screen: a constant factor, the
// screen measured against a reference resolution, or the screen's dots per inch (96 = 1).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    // Applies it to the canvas (also done when enabled and every frame).
    void Apply();

protected:
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace Engine
