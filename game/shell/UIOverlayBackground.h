#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "runtime/Delegate.h"

namespace Engine {
class Camera;
class Image;
}  // namespace Engine

namespace Code {

struct UIConfig;

// The overlay's mask object: a full-screen image that fades in a straight line from its current
// colour to a target, the channel that differs most changing by `changingSpeed` per second of
// unscaled frame time (so a paused game still fades), and reports once when it gets there, on a
// per-frame update, never inside SetTarget. Cloned by UIOverlay from the UI configuration's
// template and kept across scene loads. Main thread only.
class UIOverlayBackground : public Engine::Component {
public:
    UIOverlayBackground() = default;
    UIOverlayBackground(const UIOverlayBackground&) = default;

    Engine::Ref<Engine::Camera> ownCamera;
    Engine::Ref<Engine::Image> ownImage;
    // Colour units per second; set from the UI configuration.
    float changingSpeed = 1.0f;

    const Engine::Color& CurrentColor() const { return currentColor_; }
    // Stores the colour and calls OnColorChanged.
    void SetCurrentColor(Engine::Color color);
    const Engine::Color& TargetColor() const { return targetColor_; }
    void SetTargetColor(Engine::Color color) { targetColor_ = color; }
    bool IsTargetReached() const { return isTargetReached_; }

    // Aims at `color`; the image catches input when `raycastable`; `immediately` jumps there.
    // `onReached` replaces the stored callback.
    void SetTarget(Engine::Color color, bool raycastable, bool immediately, System::Action<> onReached);
    // Takes the camera depth and the fade speed from the configuration.
    void Configure(const UIConfig& config);

    // One fade step of `deltaTime` seconds.
    virtual void UpdateSelf(float deltaTime);

protected:
    virtual void OnAwake();
    // Does nothing here; a kind that paints its image overrides it.
    virtual void OnColorChanged() {}

    void OnCreate() override;
    void OnUpdate() override;

    Engine::Color currentColor_{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color targetColor_{0.0f, 0.0f, 0.0f, 0.0f};

private:
    System::Action<> onReached_;
    bool isTargetReached_ = true;
};

}  // namespace Code
