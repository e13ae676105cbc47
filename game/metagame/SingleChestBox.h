#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
namespace Tween {
class TweenAnimation;
}
}  // namespace Engine

namespace Code {

class MetagameRoomContext;
class Safe;
class VideoButton;

// The single prize chest after some levels: opened for free or for a rewarded video
// ("single_chest"); it always holds one content prize. The first chest ever shown shows its prize
// on a bubble plate (stored under "ShowBubbleIconFirstTime"). A failed video closes the box and
// loses the chest (NoInternet shows the info box first). The opening's timer and the scheduled
// no-thanks are bound to the box. Created and pushed by UIMessages.ShowSingleChest, which calls
// Init; its close callback joins the box's close chain. Main thread only.
class SingleChestBox : public UIMessageBox {
public:
    static constexpr const char* kBubbleKey = "ShowBubbleIconFirstTime";

    // Template references.
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
    Engine::Ref<Engine::Tween::TweenAnimation> _shineAnimation;
    Engine::Ref<Engine::Tween::TweenAnimation> _iconIdleAnimation;
    Engine::Ref<VideoButton> _openForAd;
    Engine::Ref<Engine::Button> _freeOpenButton;
    Engine::Ref<Engine::Button> _noThanks;
    Engine::Ref<Engine::CanvasGroup> _noThanksGroup;
    Engine::Ref<Engine::GameObject> _askPanel;
    Engine::Ref<Engine::GameObject> _rewardPanel;
    Engine::Ref<Engine::Button> _get;
    Engine::Ref<Engine::GameObject> _chest;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Safe> _safe;
    Engine::Ref<Engine::GameObject> bubblePlate;
    Engine::Ref<Engine::Image> bubbleIcon;
    Engine::AnimationCurve _shineScaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _iconJumpCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    float _noThanksDelay = 1.0f;
    float _noThanksFadeDuration = 0.3f;
    float _iconFirstJumpOffset = 100.0f;
    float _iconSecondJumpOffset = 50.0f;
    float _iconFirstJumpDuration = 0.4f;
    float _iconSecondJumpDuration = 0.4f;
    float _iconJumpDelay = 0.1f;
    float _iconScaleDuration = 0.1f;
    float _shineScaleDuration = 0.0f;
    float _shineScaleDelay = 0.0f;

    virtual void Init(std::shared_ptr<ContentAsset> asset, std::shared_ptr<MetagameRoomContext> mrContext, bool isFree);

    void OnFreeOpenClick();
    void OnVideoClick();
    void OnNoThanksClick();
    void OnGetClick();

    bool IsOpening() const { return opening_; }

    std::shared_ptr<ContentAsset> asset;
    std::shared_ptr<MetagameRoomContext> mrContext;
    bool isFree = false;

protected:
    void OnDestroy() override;

private:
    void Wire();
    void OpenChest();
    void Revealed();
    void IconAnimation();
    void ShowNoThanks();
    void CloseThroughOverlay();

    bool wired_ = false;
    bool opening_ = false;
    bool closing_ = false;
    bool videoPending_ = false;
};

}  // namespace Code
