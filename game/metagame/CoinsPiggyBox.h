#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "framework/core/contracts/AdActionResultType.h"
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

namespace Code {

class VideoButton;

// The piggy bank: shows the bank's fill and, once full, pays its content once (GET) or times the
// video multiplier through a rewarded video ("coins_piggy_box"); in video-only mode OK just closes
// and the video pays the content once. A paid bank drains on screen, then the box closes through
// the overlay and onHide runs once. A video that finds the bank no longer full gives the buttons
// back. Created and pushed by UIMessages.ShowCoinsPiggyBox, which calls Init. Main thread only.
class CoinsPiggyBox : public UIMessageBox {
public:
    // Template references.
    Engine::Ref<Engine::Button> getButton;
    Engine::Ref<Engine::Text> getButtonLabel;
    Engine::Ref<VideoButton> videoButton;
    Engine::Ref<Engine::Text> videoButtonLabel;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Transform> piggyIcon;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::Text> progressLabel;
    Engine::Ref<Engine::Transform> coinsRoot;
    Engine::Ref<Engine::ParticleSystem> confetti;
    Engine::Ref<Engine::GameObject> chillConfetti;
    std::vector<Engine::Ref<Engine::ParticleSystem>> bigConfetti;
    Engine::AnimationCurve progressCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve idleBounceCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Ref<Engine::GameObject> weakShine;
    Engine::Ref<Engine::GameObject> strongShine;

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

    virtual void Init(System::Action<> onHide);

    void OnGetClick();
    void OnVideoClick();
    void OnCloseClick();

    static int VideoRewardMultiplier();
    static bool IsCoinsBoxFull();
    static bool IsRewardOnlyForVideo();

    System::Action<> onHide;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Wire();
    void UpdateProgress();
    void Buttons(bool interactable);
    void OnVideoResult(Modules::General::Abstraction::AdActionResultType result);
    void RewardSequence();
    void CloseBox();

    bool wired_ = false;
    bool closing_ = false;
    bool paying_ = false;
};

}  // namespace Code
