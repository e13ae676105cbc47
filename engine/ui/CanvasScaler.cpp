/*
 * Derives a scale factor from the screen and hands it to the root canvas on the same object. Apply
 * runs on enabling and on every update, so a changed screen or setting takes effect without a
 * notification. Unusable inputs fall back to a factor of 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor() const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor > 0.0f ? scaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::Dpi();
            return dpi > 0.0f ? dpi / 96.0f : 1.0f;
        }
        case ScaleMode::ScaleWithScreenSize: break;
    }
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    float w = static_cast<float>(Screen::Width()) / referenceResolution.x;
    float h = static_cast<float>(Screen::Height()) / referenceResolution.y;
    // A zero screen size would give the logarithms below no finite value and the canvas a factor
    // it refuses.
    if (!(w > 0.0f) || !(h > 0.0f)) return 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(w, h);
        case ScreenMatchMode::Shrink: return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending the logarithms makes doubling and halving cancel out. A 1600x600 screen against
    // 800x600 gives ratios 2 and 1; with match 0.5 the logarithm is 0.5 and the factor about 1.41.
    float log = std::log2(w) * (1.0f - match) + std::log2(h) * match;
    return std::pow(2.0f, log);
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    float f = ComputeScaleFactor();
    // SetScaleFactor fits the canvas itself; with an unchanged factor the fit is still needed, as
    // the screen size may have changed.
    if (f != canvas->scaleFactor())
        canvas->SetScaleFactor(f);
    else
        canvas->FitToScreen();
}

void CanvasScaler::OnEnable() {
    Component::OnEnable();
    Apply();
}

void CanvasScaler::OnUpdate() {
    Component::OnUpdate();
    Apply();
}

}  // namespace Engine
