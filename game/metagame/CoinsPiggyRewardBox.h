#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace Engine

namespace Code {

// The periodic piggy-bank gift: coins fly into the piggy, the bank grows by the balance's periodic
// reward (clamped by the inventory) and the gift date is stored. A bank still below its maximum
// shrinks the piggy away and closes; a full one hands over to the piggy box through the overlay,
// whose hide closes this box. onHide runs once when the gift is over (after the piggy box it
// opened has closed). Created and pushed by UIMessages.ShowCoinsPiggyRewardBox, which calls Init.
// Main thread only.
class CoinsPiggyRewardBox : public UIMessageBox {
public:
    // Template references.
    std::vector<Engine::Ref<Engine::Transform>> coins;
    Engine::Ref<Engine::Transform> glow;
    Engine::Ref<Engine::Transform> coinsTarget;
    Engine::Ref<Engine::Transform> piggyIcon;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Text> rewardLabel;
    Engine::Ref<Engine::ParticleSystem> confettiEffect;
    std::vector<Engine::Ref<Engine::ParticleSystem>> bigConfetti;
    Engine::AnimationCurve backgroundFadeInCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve coinsScaleUpCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve piggyScaleUpCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve piggyScaleDownCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve piggyBounceCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve rewardLabelScaleUpCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve rewardLabelScaleDownCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    float backgroundTargetAlpha = 0.75f;
    float backgroundFadeInDuration = 0.2f;
    float coinsAppearanceDelay = 0.15f;
    float coinsAppearanceTimeOffset = 0.1f;
    float coinsScaleUpDuration = 0.2f;
    float coinsFlightDuration = 0.5f;
    float piggyScaleUpDuration = 0.3f;
    float piggyScaleDownDuration = 0.3f;
    float piggyBounceTargetScale = 1.2f;
    float piggyBounceDuration = 0.2f;
    float rewardLabelScaleUpDuration = 1.0f;
    float rewardLabelScaleDownDuration = 0.3f;
    float hideDelay = 0.3f;

    virtual void Init(System::Action<> onHide);

    System::Action<> onHide;

protected:
    void OnDestroy() override;

private:
    void ResetElements();
    void Ending();
    void Hide();

    bool ended_ = false;
};

}  // namespace Code
