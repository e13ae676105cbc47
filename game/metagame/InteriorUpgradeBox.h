#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace Engine

namespace Engine::Tween {
class TweenAnimation;
}

namespace Code {

// The presentation of the newest interior object of a grade: the object (or its preview model),
// fitted into a unit cube on the layer "UIMessages", grows in over fading rays, turns to and fro,
// and a tap or autoCloseDelay seconds later shrinks away; then onClose runs and the box closes.
// A mesh of no size is not scaled. Created and pushed by UIMessages.ShowInteriorUpgradeBox; nothing
// opens it yet. Its tweens are bound to it. Main thread only.
class InteriorUpgradeBox : public UIMessageBox {
public:
    static constexpr const char* kLayer = "UIMessages";

    InteriorUpgradeBox() = default;
    InteriorUpgradeBox(const InteriorUpgradeBox& other);

    virtual void Init(int level, System::Action<> onClose);

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Transform> objectRoot;
    Engine::Ref<Engine::Transform> raysRoot;
    Engine::Ref<Engine::Button> fullscreenButton;
    Engine::Ref<Engine::ParticleSystem> puffEffect;
    Engine::Ref<Engine::Text> tapToContinue;
    Engine::Ref<Engine::Tween::TweenAnimation> raysAnimation;
    float tapToContinueFadeDuration = 0.2f;
    float tapToContinueShowDelay = 0.5f;
    float autoCloseDelay = 3.0f;
    float fadeDuration = 0.2f;
    Engine::AnimationCurve scaleUpCurve;
    float scaleUpDuration = 0.2f;
    Engine::AnimationCurve scaleDownCurve;
    float scaleDownDuration = 0.2f;
    Engine::AnimationCurve rotationCurve;
    float rotationAngle = 20.0f;
    float oneRotationDuration = 0.75f;
    float raysScaleDuration = 0.2f;

    int level = 0;
    System::Action<> onClose;
    Engine::GameObject* InteriorObject() const { return interiorObject.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetUpItem();
    void PlayShow();
    void CloseWithAnimation();

    Engine::Ref<Engine::GameObject> interiorObject;
    float tapToContinueAlpha = 1.0f;
    bool closing = false;
};

}  // namespace Code
