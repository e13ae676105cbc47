/*
 * Moves the overlay's colour by the gap still left, not by time since the fade began. SetTarget
 * stores the goal and clears the reached flag; the frame update then measures the gap again and
 * steps until one step covers it.
 */
#include "game/shell/UIOverlayBackground.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/shell/UIConfig.h"

namespace Code {

void UIOverlayBackground::SetCurrentColor(Engine::Color color) {
    currentColor_ = color;
    OnColorChanged();
}

void UIOverlayBackground::SetTarget(Engine::Color color, bool raycastable, bool immediately,
                                    System::Action<> onReached) {
    onReached_ = std::move(onReached);
    targetColor_ = color;
    if (ownImage) ownImage->SetRaycastTarget(raycastable);
    isTargetReached_ = false;
    // The reached flag stays false even for a jump: the next update finds no gap left and runs the
    // callback then.
    if (immediately) SetCurrentColor(targetColor_);
}

void UIOverlayBackground::Configure(const UIConfig& config) {
    changingSpeed = config.overlayChangingSpeed;
    if (ownCamera) ownCamera->SetDepth(config.overlayCameraDepth);
}

void UIOverlayBackground::UpdateSelf(float deltaTime) {
    if (isTargetReached_) return;
    float d =
        std::max({std::fabs(targetColor_.r - currentColor_.r), std::fabs(targetColor_.g - currentColor_.g),
                  std::fabs(targetColor_.b - currentColor_.b), std::fabs(targetColor_.a - currentColor_.a)});
    // Share of the gap covered by this step: speed 2, 0.1 seconds and a gap of 0.8 give 0.25. A
    // zero gap would divide by zero, so it counts as arrived.
    float t = d == 0.0f ? 1.0f : changingSpeed * deltaTime / d;
    SetCurrentColor(Engine::Color::Lerp(currentColor_, targetColor_, t));
    if (t >= 1.0f) {
        isTargetReached_ = true;
        if (onReached_) onReached_();
    }
}

void UIOverlayBackground::OnAwake() {
    SetCurrentColor(Engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
}

void UIOverlayBackground::OnCreate() {
    Component::OnCreate();
    OnAwake();
    Engine::Object::DontDestroyOnLoad(gameObject());
    if (ownImage) ownImage->SetColor(currentColor_);
}

void UIOverlayBackground::OnUpdate() {
    Component::OnUpdate();
    UpdateSelf(Engine::Time::unscaledDeltaTime());
}

}  // namespace Code
